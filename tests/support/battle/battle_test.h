#pragma once

#include "battle/battle.h"
#include "battle/battle_actor.h"
#include "battle/battle_host.h"
#include "battle/register.h"
#include "support/engine_test.h"

namespace support {

/// Stands in for the game. Destroy it, or set HasQuit, to see the battle without one.
class TestHost final : public engine::Component, public battle::BattleHost {
public:
    bool HasQuit = false;
    /// Reset it for a game without a HUD.
    engine::Ref<engine::Transform> UIParent;
    std::vector<engine::Ref<engine::SceneObject>> InputRemovedFrom;

    bool HasQuitted() const override { return HasQuit; }
    engine::Transform* WorldSpaceUIParent() const override { return UIParent.Get(); }
    engine::Transform& DeathFXParent() const override { return GetTransform(); }
    void RemovePlayerInput(engine::SceneObject& character) override { InputRemovedFrom.emplace_back(character); }

protected:
    void OnCreate() override { BeginHosting(); }
    void OnQuit() override { HasQuit = true; }
    void OnDestroy() override { EndHosting(); }
};

/// What a test actor has beyond the defaults, each as the members of a JSON map.
struct ActorData {
    std::string_view Stats;       ///< `"MaxHPBase": 50, "_actions": ["./Attack"]`
    std::string_view Components;  ///< `"BattleActorUI": {}`
    std::string_view Children;    ///< `"Attack": {"components": {...}}`
    /// Its collider, with any navigator. The default actor stands still.
    std::string_view Body = R"("CapsuleCollider": {"_center": [0, 1, 0], "_height": 2, "_radius": 0.3})";
};

/// A battle with its four scene parents, a host, a table of resources of its own, and an actor in a line:
///
///     BattleActor& enemy = SpawnActor(Enemy, {0, 0, 3}, {R"("MaxHPBase": 50)"});
///
/// A fixture with types of its own passes a registration that also calls battle::RegisterBattle.
class BattleTest : public EngineTest {
public:
    using enum battle::BattleActorTeam;

    explicit BattleTest(Registration registration = battle::RegisterBattle);

    /// Fills further slots of BattleResources, `"_block": "block.json"`; call it before they are first read. The table
    /// always has a paused effect that disables, and the tags "tags/fatigue.json" and "tags/water.json".
    void SetResources(std::string_view members);

    /// An original to spawn from.
    battle::BattleActor& StoreActor(battle::BattleActorTeam team, const ActorData& data = {});
    /// A copy from the pool, facing +z. It is Spawning until the next frame.
    battle::BattleActor& BeginSpawn(battle::BattleActor& original, engine::Vector3 position = engine::Vectors::Zero);
    /// These two step one frame, so that the actor is alive and registered.
    battle::BattleActor& SpawnActor(battle::BattleActor& original, engine::Vector3 position = engine::Vectors::Zero);
    battle::BattleActor& SpawnActor(battle::BattleActorTeam team, engine::Vector3 position = engine::Vectors::Zero,
                                    const ActorData& data = {});

    /// Raw damage without force, which has no spread and costs no stamina.
    static battle::HitResult Damage(battle::BattleActor& target, int value, battle::BattleActor* source = nullptr);

    TestHost& host;
    battle::Battle& battle;
};

}  // namespace support
