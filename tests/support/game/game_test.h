#pragma once

#include "battle/battle.h"
#include "battle/battle_actor.h"
#include "game/game.h"
#include "game/register.h"
#include "game/ui/game_ui.h"
#include "support/engine_test.h"

namespace support {

/// The shipped scene, game and HUD over content of its own, so that no test depends on the campaign's balance.
///
/// There are two maps of three levels and eight ranks of cubes. Nothing fights: the cubes do no damage, so each wave is
/// one enemy, which stands where it has appeared until the test kills it. Arrange the content and the save, then Boot.
class GameTest : public EngineTest {
public:
    static constexpr int InitialEnergy = 100;
    static constexpr int WallHP = 100;

    explicit GameTest(Registration registration = game::RegisterGame);

    /// Before Boot, overrides members of one of the fixture's originals: "map", "level", "wall", "enemy", "cube",
    /// "ability" or "resources". A second call for the same original replaces the first.
    ///
    ///     Amend("level", R"("components": {"GameLevel": {"_initialEnergy": 0}})");
    void Amend(std::string_view original, std::string_view members);
    /// Before Boot. Unlike a new player's record, a save without "UnlockedMapCount" has it at 1.
    static void StoreSave(std::string_view json);
    /// Loads the scene, and steps until the start screen shows and the wall stands.
    void Boot();
    /// Quits, which saves, and boots again.
    void Reboot();

    // These do what the screens' buttons do, and let the next frames pass.
    void Play();
    void NextLevel();
    void Retry();

    /// Kills the enemies that are in the battle now.
    void KillEnemies();
    /// These two run on until the level has ended.
    void Win();
    void Lose();

    /// Has the waves sized as if a rank-1 cube dealt this much a second, and each further rank twice the last.
    static void SetDefaultDPS(float rankOne);

    static game::Game& GetGame() { return game::Game::Instance(); }
    static game::GameUI& UI() { return game::GameUI::Instance(); }
    static battle::Battle& GetBattle() { return battle::Battle::Instance(); }
    static game::GameLevel& Level();
    static battle::BattleActor& WallActor();
};

}  // namespace support
