/*
 * Sets up a battle from JSON text and spawns actors into it. The constructor makes the host and
 * the battle, then writes the tags and the resource table as assets. Actors take two steps: an
 * original is stored with its stats and components, then the pool spawns a copy under the battle's
 * character parent, and a frame is stepped to bring it to life.
 */
#include "support/battle/battle_test.h"

#include "library/pooling/pool.h"

namespace support {

using namespace engine;
using battle::BattleActor;

namespace {

constexpr std::string_view BattleData = R"({
    "name": "[BATTLE]",
    "components": {"Battle": {
        "_charactersTransform": "./Characters", "_projectilesTransform": "./Projectiles",
        "_itemObjectsTransform": "./Items", "_fxTransform": "./FX"}},
    "children": {"Characters": {}, "Projectiles": {}, "Items": {}, "FX": {}}
})";

// These are bare members without enclosing braces, so that a test's own can be joined on before
// the object is closed.
constexpr std::string_view StandardResources = R"(
    "_fatigueEffectTag": "tags/fatigue.json",
    "_waterEffectTag": "tags/water.json",
    "_pausedEffect": {"type": "StatsEffect", "name": "Paused", "_duration": "Infinity", "_noConditionsRequired": true,
                      "_statsModifiers": {"Disable": true}})";

// The first part must not be empty, or the text would begin with a comma. "a" and "b" give "a, b",
// while "a" and an empty string give "a".
std::string Join(std::string_view members, std::string_view more)
{
    return fmt::format("{}{}{}", members, more.empty() ? "" : ", ", more);
}

}  // namespace

// Members are initialised in the order of their declaration, so the host exists before the battle
// is built.
BattleTest::BattleTest(Registration registration)
    : EngineTest(registration), host(Make<TestHost>("Host")), battle(Build<battle::Battle>(BattleData))
{
    host.UIParent = SceneObject::Create("World UI").GetTransform();
    WriteAsset("tags/fatigue.json", R"({"type": "EffectTag", "name": "Fatigue"})");
    WriteAsset("tags/water.json", R"({"type": "EffectTag", "name": "Water"})");
    SetResources("");
}

void BattleTest::SetResources(std::string_view members)
{
    // The whole table is written each time from the standard slots and these members, so slots
    // from an earlier call are not kept.
    WriteAsset("Prefabs/[BATTLE-RESOURCES].json",
               R"({"components": {"BattleResources": {)" + Join(StandardResources, members) + "}}}");
}

BattleActor& BattleTest::StoreActor(battle::BattleActorTeam team, const ActorData& data)
{
    const std::string stats = Join(fmt::format(R"("Team": "{}")", NameOf(team)), data.Stats);
    // Doubled braces print as one, so the stats end up inside an object of their own. The body is
    // followed by a comma and therefore cannot be empty.
    const std::string components =
        Join(fmt::format(R"({}, "BattleActorStats": {{{}}}, "BattleActor": {{}})", data.Body, stats), data.Components);
    return Store<BattleActor>(
        fmt::format(R"({{"name": "{}", "layer": "CharacterPhysic.Default", "components": {{{}}}, "children": {{{}}}}})",
                    NameOf(team), components, data.Children));
}

BattleActor& BattleTest::BeginSpawn(BattleActor& original, Vector3 position)
{
    return library::Pool::Instance().Spawn(original, position, NoRotation, battle.CharactersTransform());
}

BattleActor& BattleTest::SpawnActor(BattleActor& original, Vector3 position)
{
    BattleActor& actor = BeginSpawn(original, position);
    Step();
    return actor;
}

BattleActor& BattleTest::SpawnActor(battle::BattleActorTeam team, Vector3 position, const ActorData& data)
{
    return SpawnActor(StoreActor(team, data), position);
}

battle::HitResult BattleTest::Damage(BattleActor& target, int value, BattleActor* source)
{
    return target.ApplyHit(value, 0, battle::HitElement::Raw, 0.0f, source, true);
}

}  // namespace support
