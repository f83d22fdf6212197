#pragma once

#include "battle/battle_actor_effects.h"
#include "support/battle/probe_effect.h"
#include "support/battle/projectile_test.h"

namespace support {

/// An enemy 3 units ahead of the shooter, and effects in a line. No effect may have a state out once all are cleared.
class EffectKindTest : public ProjectileTest {
protected:
    EffectKindTest()
        : ProjectileTest([](engine::TypeRegistry& types) {
              battle::RegisterBattle(types);
              types.Add<ProbeEffect>();
          })
    {
    }

    template <class T = battle::Effect>
    T& Define(std::string_view kind, std::string_view members = {})
    {
        T& effect = Store<T>(fmt::format(R"({{"type": "{}Effect"{}{}}})", kind, members.empty() ? "" : ", ", members));
        defined.push_back(&effect);
        return effect;
    }

    /// Applied to the actor by the shooter.
    battle::Effect& Give(std::string_view kind, std::string_view members = {})
    {
        battle::Effect& effect = Define(kind, members);
        EXPECT_TRUE(effects.Add(effect, &shooter, 1.0f, 9.0f));
        return effect;
    }

    /// A list of effects with this one entry.
    static std::string ListOf(const battle::Effect& effect)
    {
        return fmt::format(R"([{{"_effect": "{}", "_intensity": 1, "_duration": 9}}])", effect.Path());
    }

    /// How often the probe has been applied since the last call.
    static int Applications(ProbeEffect& probe)
    {
        return static_cast<int>(std::ranges::count(probe.TakeCalls(), "start 1"));
    }

    void TearDown() override
    {
        for (const auto& character : battle::Battle::ActorList(battle.Characters()))
            character->Effects().Clear(false);
        for (const battle::Effect* effect : defined)
            EXPECT_EQ(effect->LiveStateCount(), 0) << effect->Path();
        ProjectileTest::TearDown();
    }

    std::vector<battle::Effect*> defined;
    battle::BattleActor& model = StoreActor(Enemy);
    battle::BattleActor& actor = SpawnActor(model, {0, 0, 3});
    battle::BattleActorEffects& effects = actor.Effects();
    ProbeEffect& onTarget = Define<ProbeEffect>("Probe", R"("Instant": true)");
    ProbeEffect& onSource = Define<ProbeEffect>("Probe", R"("Instant": true)");
};

}  // namespace support
