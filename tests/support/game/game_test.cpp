/*
 * Writes a small campaign of JSON assets into the sandbox, then drives the game through it: boot,
 * play, win, lose, go on. The constructor only writes files, in two layers, a base and an
 * amendable file that extends it, so Amend can rewrite the second without touching the first. Boot
 * loads the scene that uses them, which is why content and save have to be arranged before it. The
 * later helpers call the game directly, hide the screen that a button would have closed, and step
 * a few frames so that the caller finds a settled state.
 */
#include "support/game/game_test.h"

#include "engine/platform/preferences.h"
#include "game/battle/cube_ability.h"
#include "game/game_resources.h"
#include "game/level/game_level.h"
#include "game/level/game_level_loader.h"
#include "game/map/map.h"
#include "game/map/wall.h"
#include "game/ui/ui_level_end.h"
#include "game/ui/ui_level_failed.h"
#include "game/ui/ui_level_start.h"

namespace support {

using namespace engine;
using namespace game;

namespace {

constexpr int CubeRanks = 8;
constexpr int EnemyRanks = 4;
// Stepped after each load or change of screen, before control goes back to the test.
constexpr int SettlingFrames = 4;

struct File {
    std::string_view Name;
    std::string_view Json;
};

// Written as they stand, with no layer for Amend. Those that extend "fixture/map.json" or
// "fixture/resources.json" still pick up amendments, since that path is the amendable layer and
// not the base.
constexpr File FixedFiles[] = {
    {"Prefabs/[BATTLE].json", R"({
        "components": {"Battle": {
            "_charactersTransform": "./Characters", "_projectilesTransform": "./Projectiles",
            "_itemObjectsTransform": "./Items", "_fxTransform": "./FX"}},
        "children": {"Characters": {}, "Projectiles": {}, "Items": {}, "FX": {}}})"},
    {"Prefabs/[BATTLE-RESOURCES].json", R"({"components": {"BattleResources": {
        "_fatigueEffectTag": {"type": "EffectTag", "name": "Fatigue"},
        "_waterEffectTag": {"type": "EffectTag", "name": "Water"},
        "_pausedEffect": {"type": "StatsEffect", "name": "Paused", "_duration": "Infinity",
                          "_noConditionsRequired": true, "_statsModifiers": {"Disable": true}}}}})"},
    {"Prefabs/[TARGET-CAMERA].json", R"({
        "components": {
            "TargetCamera": {"_targetTransform": "./Pivot", "_positionTransform": "./Pivot/Eye",
                "_mainCamera": "./Pivot/Eye", "_uiCamera": "./Other", "_reflectionCamera": "./Other"},
            "GameCamera": {}},
        "children": {
            "Pivot": {"position": [0, 0, 2], "rotation": [50, 10, 0], "children": {
                "Eye": {"position": [0, 0, -30], "components": {"Camera": {"_fieldOfView": 36}}}}},
            "Other": {"components": {"Camera": {"enabled": false}}}}})"},
    {"Prefabs/[GAME-RESOURCES].json", R"({"extends": "fixture/resources.json", "name": "[GAME-RESOURCES]"})"},
    {"fixture/1.json", R"({"extends": "fixture/map.json", "name": "1"})"},
    {"fixture/2.json", R"({"extends": "fixture/map.json", "name": "2"})"},
    {"fixture/light.json", R"({"components": {"EnvironmentLighting": {}}})"},
};

// Each goes to "fixture/base/", and its name in "fixture/" becomes the layer that Amend rewrites.
// References among the fixtures must use the "fixture/" path: all three levels extend
// "fixture/level.json", so one amendment reaches each of them, on both maps.
constexpr File AmendableOriginals[] = {
    {"map", R"({
        "components": {"Map": {}},
        "children": {
            "Ground": {"layer": "Terrain.Ground",
                "components": {"BoxCollider": {"_center": [0, -0.5, 4], "_size": [12, 1, 28]}},
                "children": {"Surface": {"layer": "Terrain.Ground", "position": [0, -0.1, 4], "scale": [8, 0.1, 19],
                    "components": {"MeshRenderer": {"_mesh": "models/cubes/cube.glb#Body",
                                                    "_materials": ["materials/toon.json"]}}}}},
            "Grid": {"position": [0, 0, -5], "components": {"PlayerGrid": {"_swipeMaxLength": 150, "_cellsPositions": [
                [-3, 0, 3], [-1, 0, 3], [1, 0, 3], [3, 0, 3], [-3, 0, 1], [-1, 0, 1], [1, 0, 1], [3, 0, 1],
                [-3, 0, -1], [-1, 0, -1], [1, 0, -1], [3, 0, -1], [-3, 0, -3], [-1, 0, -3], [1, 0, -3], [3, 0, -3]]}}},
            "Wall": {"extends": "fixture/wall.json"},
            "Actors": {},
            "Levels": {"position": [0, 0, 11],
                "components": {"GameLevelLoader": {"_levels": ["./1", "./2", "./3"]}},
                "children": {
                    "1": {"extends": "fixture/level.json", "components": {"GameLevel": {"_actorsParent": "/Actors"}}},
                    "2": {"extends": "fixture/level.json", "components": {"GameLevel": {"_actorsParent": "/Actors"}}},
                    "3": {"extends": "fixture/level.json", "components": {"GameLevel": {"_actorsParent": "/Actors"}}}
                }}}})"},
    {"level", R"({"active": false, "components": {"GameLevel": {
        "_initialEnergy": 100, "_size": [6, 4], "_waveActors": [{"Weight": 10, "Type": "Weak"}]}}})"},
    {"wall", R"({"layer": "CharacterPhysic.Default", "components": {
        "BoxCollider": {"_center": [0, 0.5, 0], "_size": [10, 1, 1]},
        "BattleActorStats": {"Team": "Ally", "MaxHPBase": 100}, "BattleActor": {}, "Wall": {}}})"},
    // Its cost in a wave's budget is 10.
    {"enemy", R"({"layer": "CharacterPhysic.Default", "components": {
        "CapsuleCollider": {"_center": [0, 1, 0], "_height": 2, "_radius": 0.3},
        "BattleActorStats": {"Team": "Enemy", "MaxHPBase": 100, "MovementSpeed": 1}, "BattleActor": {}}})"},
    {"cube", R"({"layer": "CharacterPhysic.Default",
        "components": {
            "BoxCollider": {"_center": [0, 0.5, 0]}, "BattleActorStats": {"Team": "Ally"}, "BattleActor": {},
            "CubeUnit": {"_rankText": "./Number", "_renderer": "./Body", "_animator": "./Body",
                         "_surfaceColorRenderer": "./Surface", "_unitIcon": "./Icon"}},
        "children": {
            "Body": {"components": {"MeshRenderer": {}, "Animator": {}}},
            "Number": {"components": {"TextRenderer": {}}},
            "Surface": {"components": {"SpriteRenderer": {}}},
            "Icon": {"components": {"SpriteRenderer": {}}}}})"},
    {"ability", R"({"components": {"EnergyCubeAbility": {"_cooldown": 1000, "_baseEnergyPerTick": 0}}})"},
};

/// A JSON list with an item for each rank; `item` may hold the rank as {0}.
std::string ByRank(int ranks, std::string_view item)
{
    // For 3 ranks, the item "a{0}.json" in quotes gives ["a1.json", "a2.json", "a3.json"]; an item
    // without {0} is repeated unchanged. The item is a format string, so a literal brace in it has
    // to be doubled.
    std::string list;
    for (int rank = 1; rank <= ranks; ++rank)
        list += (rank > 1 ? ", " : "") + fmt::format(fmt::runtime(item), rank);
    return "[" + list + "]";
}

std::string ResourcesData()
{
    // The doubled braces are JSON's own, and the eight single pairs are filled by position:
    // materials, meshes, surface colours and abilities for the cubes, then the Fast, Shield,
    // Strong and Weak enemies. A new list needs its argument at the matching place.
    return fmt::format(
        R"({{"components": {{"GameResources": {{
        "_maps": ["fixture/1.json", "fixture/2.json"], "_environments": ["fixture/light.json"],
        "_cubeUnits": ["fixture/cube.json"],
        "_cubeMaterials": {}, "_cubeMeshes": {}, "_cubeSurfaceColors": {}, "_cubeAbilities": {},
        "_fastEnemies": {}, "_shieldEnemies": {}, "_strongEnemies": {}, "_weakEnemies": {},
        "_moneyData": "items/money.json", "_itemDatas": ["items/money.json"]}}}}}})",
        ByRank(CubeRanks, R"("materials/toon.json")"), ByRank(CubeRanks, R"("models/cubes/cube.glb#Body")"),
        ByRank(CubeRanks, R"("#FFFFFF")"), ByRank(CubeRanks, R"("fixture/ability{0}.json")"),
        ByRank(EnemyRanks, R"("fixture/Fast{0}.json")"), ByRank(EnemyRanks, R"("fixture/Shield{0}.json")"),
        ByRank(EnemyRanks, R"("fixture/Strong{0}.json")"), ByRank(EnemyRanks, R"("fixture/Weak{0}.json")"));
}

}  // namespace

GameTest::GameTest(Registration registration) : EngineTest(registration)
{
    // The empty amendment makes sure that "fixture/<name>.json" exists even when a test never
    // amends it, because the other files refer to that path.
    const auto writeAmendable = [this](std::string_view name, std::string_view json) {
        WriteAsset(fmt::format("fixture/base/{}.json", name), json);
        Amend(name, "");
    };
    // Rank 2 of "Fast" becomes "fixture/Fast2.json", named "Fast2", which extends
    // "fixture/enemy.json". The ranks differ in name alone, so amending "enemy" changes all
    // sixteen enemies, and amending "ability" all eight abilities.
    const auto writeRanks = [this](std::string_view name, int ranks, std::string_view base) {
        for (int rank = 1; rank <= ranks; ++rank) {
            WriteAsset(fmt::format("fixture/{}{}.json", name, rank),
                       fmt::format(R"({{"extends": "fixture/{}.json", "name": "{}{}"}})", base, name, rank));
        }
    };

    for (const File& file : FixedFiles)
        WriteAsset(file.Name, file.Json);
    for (const File& original : AmendableOriginals)
        writeAmendable(original.Name, original.Json);
    // Not in the table above because its lists are put together at run time.
    writeAmendable("resources", ResourcesData());
    writeRanks("ability", CubeRanks, "ability");
    for (std::string_view kind : {"Fast", "Shield", "Strong", "Weak"})
        writeRanks(kind, EnemyRanks, "enemy");
}

void GameTest::Amend(std::string_view original, std::string_view members)
{
    // The members "active": true for "level" give {"extends": "fixture/base/level.json", "active":
    // true}. Without members the comma is left out too, as JSON allows none before the closing
    // brace.
    WriteAsset(fmt::format("fixture/{}.json", original), fmt::format(R"({{"extends": "fixture/base/{}.json"{}{}}})",
                                                                     original, members.empty() ? "" : ", ", members));
}

void GameTest::StoreSave(std::string_view json)
{
    Preferences::SetString(Game::GameDataKey, json);
}

void GameTest::Boot()
{
    Scene::Load("scenes/main.json");
    Step(SettlingFrames);
}

void GameTest::Reboot()
{
    // The new engine uses the same folders, so the written assets and amendments still hold.
    // References to objects of the old engine do not, and must be fetched again after this.
    Restart();
    Boot();
}

void GameTest::Play()
{
    // The level is started without a tap on the button, so the start screen has to be hidden by
    // hand.
    Level().Play();
    UI().GetUILevelStart().GetObject().SetActive(false);
    Step(SettlingFrames);
}

void GameTest::NextLevel()
{
    GetGame().GetGameLevelLoader()->LoadNextLevel();
    UI().GetUILevelEnd().GetObject().SetActive(false);
    Step(SettlingFrames);
}

void GameTest::Retry()
{
    GetGame().GetGameLevelLoader()->ReloadLevel();
    UI().GetUILevelFailed().GetObject().SetActive(false);
    Step(SettlingFrames);
}

void GameTest::KillEnemies()
{
    for (const Ref<battle::BattleActor>& enemy : battle::Battle::ActorList(GetBattle().EnemyCharacters()))
        enemy->SetHP(0);
    // Gives the game a frame to respond to the deaths before the caller looks.
    Step();
}

void GameTest::Win()
{
    // Killing once is not enough, as later waves bring new enemies, so this kills again on every
    // check. KillEnemies steps a frame itself and RunUntil steps another, but only the latter
    // counts towards the limit: 120 seconds allow about 7200 rounds, or 14400 frames. The level
    // has to be under way, since in the Menu state the first check already passes.
    const auto killUntilOver = [this] {
        KillEnemies();
        return GetGame().GetGameState() == GameState::Menu;
    };
    // A failed assertion leaves only this method; the test that called it runs on.
    ASSERT_TRUE(RunUntil(killUntilOver, 120.0f)) << "the level was not won";
}

void GameTest::Lose()
{
    // Here one blow is enough, so the condition only watches the state, within RunUntil's default
    // of 10 seconds.
    WallActor().SetHP(0);
    ASSERT_TRUE(RunUntil([] { return GetGame().GetGameState() == GameState::Menu; })) << "the level was not lost";
}

void GameTest::SetDefaultDPS(float rankOne)
{
    int doublings = 0;
    // Multiplies by a power of two: with 5 for rank 1 the eight abilities get 5, 10, 20 and so on
    // up to 640. This relies on the list being in rank order, as ByRank writes it.
    for (const Ref<CubeAbility>& ability : GameResources::Instance().CubeAbilities())
        ability->SetDefaultDPS(std::ldexp(rankOne, doublings++));
}

GameLevel& GameTest::Level()
{
    // Looked up on every call, because NextLevel changes which level is current; don't keep the
    // reference across it.
    return *Ref(GetGame().CurrentGameLevel());
}

battle::BattleActor& GameTest::WallActor()
{
    return Map::RequireCurrent().GetWall().GetBattleActor();
}

}  // namespace support
