// A level's end, and a quit, at awkward moments of a play of the shipped game.

#include "battle/battle.h"
#include "battle/battle_actor.h"
#include "battle/projectiles/projectile_base.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "game/game.h"
#include "game/map/map.h"
#include "game/map/wall.h"
#include "game/player_grid.h"
#include "game/register.h"
#include "game/ui/game_ui.h"
#include "game/ui/ui_level_end.h"
#include "game/ui/ui_level_failed.h"
#include "game/ui/ui_level_start.h"
#include "support/engine_test.h"
#include "support/finger.h"

namespace game {
namespace {

using namespace engine;
using battle::Battle;
using battle::BattleActor;
using support::Finger;

constexpr int LevelsPerMap = 5;
constexpr float LongestWait = 120.0f;  // seconds of game time for anything that a case waits for

enum class Ending {
    Victory,
    Defeat,  ///< A boss fells the wall.
    /// The victory of a map's last level, and on to the next map.
    MapLeft,
    /// Quits as the window's close does.
    Quit,
    /// The same, once the boss has felled the wall.
    QuitAfterDefeat,
};

/// Sets up a moment of play, which the end finds under way.
struct Moment {
    using Action = void (*)(support::Sandbox& game, Finger& finger);

    std::string_view Name;
    /// Before the end is set off.
    Action Begin = nullptr;
    /// Once the end has been decided, before it shows.
    Action InTheLull = nullptr;
    /// Once the end has shown.
    Action After = nullptr;
};

struct Case {
    Moment When;
    Ending End;
};

std::string NameOf(const Case& play)
{
    constexpr std::string_view Endings[] = {"Victory", "Defeat", "MapLeft", "Quit", "QuitAfterDefeat"};
    return fmt::format("{}{}", Endings[static_cast<int>(play.End)], play.When.Name);
}

void PrintTo(const Case& play, std::ostream* stream)
{
    *stream << NameOf(play);
}

bool IsPlaying()
{
    return Game::Instance().GetGameState() == GameState::Level;
}

bool Shows(const Component& screen)
{
    return screen.GetObject().IsActiveInHierarchy();
}

SceneObject& HUDPart(std::string_view path)
{
    Transform* part = GameUI::Instance().ScreenSpaceOverlayTransform().Find(path);
    if (!part)
        Fail("The HUD has no {}", path);
    return part->GetObject();
}

Vector2 GridPoint()
{
    return Vector2(Screen::Size()) * Vector2(0.5f, 0.3f);
}

Vector2 SwipeOffset()
{
    return {0.0f, 0.25f * static_cast<float>(Screen::Width())};
}

class LevelEndTest : public support::EngineTest, public testing::WithParamInterface<Case> {
protected:
    LevelEndTest() : EngineTest(RegisterGame) {}

    /// A player who has completed `levels` of the map at `mapIndex`, and whom the rating prompt leaves alone.
    void Boot(int mapIndex, int levels)
    {
        Preferences::SetString(Game::GameDataKey,
                               fmt::format(R"({{"MapIndex": {0}, "UnlockedMapCount": {0}, "LevelsCompleted": {1},
                                               "AppRatingRequestTimeLeft": 100000}})",
                                           mapIndex, levels));
        Scene::Load("scenes/main.json");
        Step(4);
    }

    void Press(const Component& button)
    {
        Finger(*this).Tap(button);
        Step(2);
    }

    void PressPlay()
    {
        ASSERT_TRUE(RunUntil([] { return Shows(GameUI::Instance().GetUILevelStart()); })) << "no start screen";
        Run(1.0f);
        Press(GameUI::Instance().GetUILevelStart().PlayButton());
        ASSERT_TRUE(IsPlaying()) << "Play started nothing";
    }

    /// Swipes every way in turn, and lets the cubes fight.
    void PlayABit(float seconds)
    {
        const Vector2 offsets[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        for (float elapsed = 0.0f; elapsed < seconds && IsPlaying(); elapsed += 0.5f) {
            const Vector2 offset = offsets[RoundToInt(2.0f * elapsed) % 4];
            Finger(*this).Drag(GridPoint(), GridPoint() + offset * (0.25f * static_cast<float>(Screen::Width())), 8);
            Run(0.5f - 9 * support::Sandbox::FrameTime);
        }
    }

    static void KillEnemies()
    {
        for (const Ref<BattleActor>& enemy : Battle::ActorList(Battle::Instance().EnemyCharacters()))
            enemy->SetHP(0);
    }

    /// Kills the waves as they come, until the battle pauses for the victory.
    void DecideVictory()
    {
        ASSERT_TRUE(RunUntil(
            [] {
                KillEnemies();
                return Battle::Instance().IsPaused();
            },
            LongestWait))
            << "the waves never ended";
    }

    /// On a map's last level, whose last wave brings a boss: kills the waves until the boss comes, and then lets its
    /// wave be, until the wall falls.
    void DecideDefeat()
    {
        const auto isBoss = [](const Ref<BattleActor>& enemy) {
            return enemy->Stats().Rank == battle::GameCharacterRank::Boss;
        };
        const auto bossHasCome = [&] {
            const Battle::ActorList& enemies = Battle::Instance().EnemyCharacters();
            if (std::ranges::any_of(enemies, isBoss))
                return true;
            KillEnemies();
            return false;
        };
        ASSERT_TRUE(RunUntil(bossHasCome, LongestWait)) << "no boss came";
        const BattleActor& wall = Map::RequireCurrent().GetWall().GetBattleActor();
        ASSERT_TRUE(RunUntil([&] { return !wall.IsAlive(); }, LongestWait)) << "the wall stood";
        const Battle::ActorList& enemies = Battle::Instance().EnemyCharacters();
        EXPECT_FALSE(std::ranges::any_of(enemies, isBoss)) << "the boss did not strike";
        EXPECT_THAT(enemies, testing::Not(testing::IsEmpty())) << "the boss came alone";
    }

    void RunUntilTheEnd(Ending end)
    {
        const GameUI& ui = GameUI::Instance();
        const Component& screen =
            end == Ending::Defeat ? static_cast<const Component&>(ui.GetUILevelFailed()) : ui.GetUILevelEnd();
        ASSERT_TRUE(RunUntil([] { return !IsPlaying(); }, LongestWait)) << "the level never ended";
        ASSERT_TRUE(RunUntil([&] { return Shows(screen); })) << "the end screen never showed";
        ASSERT_FALSE(
            Shows(end == Ending::Defeat ? static_cast<const Component&>(ui.GetUILevelEnd()) : ui.GetUILevelFailed()));
    }

    static void ExpectNothingLeftOfTheLastPlay()
    {
        const Battle& battle = Battle::Instance();
        EXPECT_THAT(battle.Characters(), testing::ElementsAre(Ref(Map::RequireCurrent().GetWall().GetBattleActor())));
        EXPECT_TRUE(battle.IsPaused());
        const auto actors = Scene::FindComponents<BattleActor>();
        EXPECT_EQ(std::ranges::count_if(actors, [](auto actor) { return actor->IsHostileToPlayer(); }), 0)
            << "an enemy has outlived its level";
        EXPECT_THAT(Scene::FindComponents<battle::ProjectileBase>(), testing::IsEmpty()) << "a shot still flies";
    }

    /// Leaves the end screen, and checks that the next play starts and plays.
    void PlayTheNextLevel(Ending end)
    {
        const GameUI& ui = GameUI::Instance();
        Run(1.5f);
        Press(end == Ending::Defeat ? ui.GetUILevelFailed().RetryButton() : ui.GetUILevelEnd().NextButton());
        Step(2);  // a new map takes over in the next frame
        ExpectNothingLeftOfTheLastPlay();

        ASSERT_NO_FATAL_FAILURE(PressPlay());
        const MergePlan::Board board = Map::RequireCurrent().Grid().Ranks();
        EXPECT_EQ(std::ranges::count(board, 1), 2);
        EXPECT_EQ(std::ranges::count(board, 0), MergePlan::CellCount - 2) << "a cube has outlived its play";
        PlayABit(6.0f);
        EXPECT_TRUE(IsPlaying());
        EXPECT_TRUE(Map::RequireCurrent().GetWall().GetBattleActor().IsAlive());
    }
};

TEST_P(LevelEndTest, LeavesTheGameWhole)
{
    const auto [moment, end] = GetParam();
    const bool isQuit = end == Ending::Quit || end == Ending::QuitAfterDefeat;
    // The first play shows the swipe hint, and the last level of a map brings a boss.
    const int levels = end == Ending::Victory || end == Ending::Quit ? 0 : LevelsPerMap - 1;
    Boot(0, levels);
    ASSERT_NO_FATAL_FAILURE(PressPlay());
    Run(1.0f);

    Finger finger(*this);
    if (moment.Begin)
        moment.Begin(*this, finger);
    if (end == Ending::Defeat || end == Ending::QuitAfterDefeat) {
        ASSERT_NO_FATAL_FAILURE(DecideDefeat());
    } else if (end != Ending::Quit) {
        ASSERT_NO_FATAL_FAILURE(DecideVictory());
    }

    if (isQuit) {
        // As the window's close does.
        GetEngine().SetPaused(true);
        GetEngine().Quit();
    } else {
        if (moment.InTheLull)
            moment.InTheLull(*this, finger);
        ASSERT_NO_FATAL_FAILURE(RunUntilTheEnd(end));
        if (moment.After)
            moment.After(*this, finger);
        ASSERT_NO_FATAL_FAILURE(PlayTheNextLevel(end));
        GetEngine().Quit();
    }

    // The save is whole, and the game plays on from it.
    Restart();
    Scene::Load("scenes/main.json");
    Step(4);
    const Game& game = Game::Instance();
    ASSERT_TRUE(game.IsInitialized());
    EXPECT_EQ(game.MapIndex(), end == Ending::MapLeft ? 1 : 0);
    EXPECT_EQ(game.LevelsCompleted(), end == Ending::Victory ? levels + 1 : end == Ending::MapLeft ? 0 : levels);
    ASSERT_NO_FATAL_FAILURE(PressPlay());
    PlayABit(2.0f);
    EXPECT_TRUE(IsPlaying());
}

const Moment Moments[] = {
    {.Name = "InMidDrag",
     .Begin = [](support::Sandbox&,
                 Finger& finger) { finger.Down(GridPoint()).MoveTo(GridPoint() + SwipeOffset(), 4); },
     .After = [](support::Sandbox&, Finger& finger) { finger.MoveTo(GridPoint(), 4).Up(); }},
    {.Name = "WithTheSettingsOpen",
     .InTheLull =
         [](support::Sandbox& game, Finger& finger) {
             finger.Tap(HUDPart("Game/SettingsButton"));
             EXPECT_TRUE(HUDPart("Settings").IsActiveInHierarchy());
             game.Run(5.0f);
             EXPECT_TRUE(IsPlaying()) << "the level ended with the settings open";
             finger.Tap(HUDPart("Settings/Window/Close"));
         }},
    // The hint shows in the first play, to a player who has not swiped yet.
    {.Name = "DuringTheSwipeHint",
     .Begin =
         [](support::Sandbox& game, Finger&) {
             game.Run(1.0f);
             EXPECT_TRUE(GameUI::Instance().SwipeTutorial().IsActiveInHierarchy());
         }},
    {.Name = "WithShotsInFlight",
     .Begin =
         [](support::Sandbox& game, Finger&) {
             const auto inFlight = [] { return !Scene::FindComponents<battle::ProjectileBase>().empty(); };
             EXPECT_TRUE(game.RunUntil(inFlight, LongestWait));
         }},
    {.Name = "InAMerge",
     .Begin =
         [](support::Sandbox&, Finger& finger) {
             // Two cubes of one rank side by side on a row merge with a swipe along it.
             PlayerGrid& grid = Map::RequireCurrent().Grid();
             grid.Unload();
             grid.AddUnit(12, 1);
             grid.AddUnit(13, 1);
             finger.Down(GridPoint()).MoveTo(GridPoint() - Vector2(SwipeOffset().y, 0.0f), 4).Up();
             EXPECT_EQ(grid.Ranks()[12], 2);
         }},
};

std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    for (const Moment& moment : Moments) {
        for (Ending end : {Ending::Victory, Ending::Defeat, Ending::MapLeft, Ending::Quit, Ending::QuitAfterDefeat})
            cases.push_back({moment, end});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Moments, LevelEndTest, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<Case>& info) { return NameOf(info.param); });

}  // namespace
}  // namespace game
