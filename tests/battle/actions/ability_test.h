/*
 * Builds the scene that ability tests start from: casters that carry one ability made from JSON
 * fields, plus helpers to find it, run it to a step and see whether a cursor shows. The
 * constructor registers the extra types through the base class, then sets the cursor resources and
 * writes the assets, so all of that is in place before a test spawns a caster. TestDash and
 * TestHand are small, predictable versions of a movement and an actor's FX.
 */
#pragma once

#include "battle/actions/ability_action.h"
#include "battle/actions/movement.h"
#include "battle/fx/battle_actor_fx.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/data/type_registry.h"
#include "library/navigation/navigator.h"
#include "support/battle/projectile_test.h"

namespace support {

/// A straight run at an even speed.
class TestDash final : public battle::Movement {
public:
    // The result is in seconds: at the default speed of 5, a distance of 10 takes 2 s. The speed
    // has to be above zero, both for this division and for the dash to arrive.
    float GetDuration(float targetDistance) const override { return targetDistance / _speed; }

    static void Describe(engine::TypeBuilder<TestDash>& type)
    {
        type.Base<Movement>();
        type.Field("_speed", &TestDash::_speed);
    }

protected:
    engine::Routine ExecutingCoroutine(engine::Ref<battle::AbilityActionBase> ability,
                                       engine::Vector3 targetPosition) const override
    {
        library::Navigator& navigator = ability->Source()->GetNavigator();
        // The test comes before the wait, so a dash that is already at its target ends without
        // using up a step.
        while (!engine::Approximately(navigator.PositionCenter(), targetPosition)) {
            co_await engine::NextStep();
            // What is left is measured anew after each step and clamped to one step's reach, so
            // the last move lands on the target instead of passing it. At speed 5 and a step of
            // 0.02 s, one move covers at most 0.1.
            const engine::Vector3 left = targetPosition - navigator.PositionCenter();
            navigator.SetPositionCenter(navigator.PositionCenter() +
                                        engine::ClampLength(left, _speed * engine::Time::Delta()));
        }
    }

private:
    float _speed = 5.0f;
};

/// An actor's FX that is its own projectile anchor.
class TestHand final : public battle::BattleActorFX {
public:
    float ActualAltitude() const override { return 0.0f; }
    engine::Transform* ProjectilePositionTranform() const override { return &GetTransform(); }
};

/// Casters at the origin, facing +z, with the shipped cursors. "shot.json" is a slow projectile.
class AbilityTest : public ProjectileTest {
protected:
    AbilityTest() : ProjectileTest(Register)
    {
        std::vector<std::string> slots;
        // Each shape yields two entries, so "circle" gives "_circleAimCursor" and
        // "_circleDangerCursor" with their prefabs.
        for (const char* shape : {"arrow", "circle", "cone", "rectangle", "ring"}) {
            slots.push_back(fmt::format(R"("_{0}AimCursor": "Prefabs/Cursors/{0}_aim.json",
                                           "_{0}DangerCursor": "Prefabs/Cursors/{0}_danger.json")",
                                        shape));
        }
        std::string members;
        // The comma goes in front of each entry but the first, because JSON allows none after the
        // last.
        for (const std::string& slot : slots)
            members += (members.empty() ? "" : ", ") + slot;
        SetResources(members);

        GroupData("DirectionalProjectile", {R"("_speedOverTime": 0.1)"});
        // This asset extends the projectile described by the GroupData call above, which is where
        // its low speed comes from, so that call has to come first.
        WriteAsset("shot.json", R"({"extends": "shot1.json"})");
        WriteAsset("weapon.json", R"({"name": "Weapon"})");
        shooter.ForceUnspawn();
    }

    battle::BattleActor& SpawnCaster(std::string_view abilityFields, battle::BattleActorTeam team = Player,
                                     std::string_view moreComponents = {})
    {
        // The text in moreComponents follows straight after the ability's closing brace, so it
        // must begin with a comma unless it is empty. Doubled braces come out of the format as
        // single ones.
        const std::string children = fmt::format(
            R"("Hand": {{"components": {{"TestHand": {{}}}}}},
               "Ability": {{"components": {{"AbilityAction": {{{}}}{}}}}})",
            abilityFields, moreComponents);
        return SpawnActor(team, {}, {R"("_actions": ["./Ability"], "Radius": 0.5)", {}, children});
    }

    static battle::AbilityAction& AbilityOf(battle::BattleActor& caster)
    {
        // The pointer is dereferenced unchecked, so the caster must have an ability on itself or
        // below it.
        return *caster.GetComponentInChildren<battle::AbilityAction>();
    }

    // Gives up after 10 s, so a test should assert the result before it relies on the step.
    bool RunTo(const battle::BattleAction& action, battle::ActionStep step)
    {
        return RunUntil([&] { return action.Step() == step; }, 10.0f);
    }

    static bool IsShown(const battle::AbilityCursor* cursor) { return cursor && cursor->GetObject().IsActiveSelf(); }

private:
    static void Register(engine::TypeRegistry& types)
    {
        battle::RegisterBattle(types);
        types.Add<TestDash, TestHand>();
    }
};

}  // namespace support
