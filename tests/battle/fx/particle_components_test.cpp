/*
 * Checks two helpers for particle systems: one that switches emission for a whole hierarchy when
 * it is enabled or disabled, and one that adapts emission rates to the object's scale.
 */
#include "battle/fx/particle_system_emitter.h"
#include "engine/particles/particle_system.h"
#include "support/battle/battle_test.h"

namespace battle {
namespace {

using namespace engine;
using ParticleComponentsTest = support::BattleTest;

TEST_F(ParticleComponentsTest, AnEmitterSwitchesEverySystemBelowItAndLetsParticlesLive)
{
    auto& emitter = Build<ParticleSystemEmitter>(R"({
        "components": {"ParticleSystemEmitter": {"enabled": false},
                       "ParticleSystem": {"_isLooping": true, "_rateOverTime": 60}},
        "children": {"Hidden": {"active": false, "components": {"ParticleSystem": {}}}}})");
    // Includes the inactive child: index 0 is the emitter's own system, index 1 the hidden one.
    const auto systems = emitter.GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive);
    Run(0.2f);
    EXPECT_EQ(systems[0]->ParticleCount(), 0);
    EXPECT_FALSE(systems[1]->IsEmissionEnabled());

    emitter.SetEnabled(true);
    Run(0.2f);
    const int count = systems[0]->ParticleCount();
    EXPECT_GT(count, 0);
    EXPECT_TRUE(systems[1]->IsEmissionEnabled());

    emitter.SetEnabled(false);
    Run(0.2f);
    // The same count after 0.2 s means that nothing new was emitted and nothing already in the air
    // was removed.
    EXPECT_EQ(systems[0]->ParticleCount(), count);
}

TEST_F(ParticleComponentsTest, TheScalerKeepsTheRatesInProportionToTheVolume)
{
    const auto build = [this](std::string_view scale) -> ParticleSystem& {
        return Build<ParticleSystem>(fmt::format(R"({{"scale": {}, "components": {{"ParticleSystemEmissionScaler": {{}},
            "ParticleSystem": {{"_rateOverTime": 10, "_rateOverDistance": 3}}}}}})",
                                                 scale));
    };
    // The scale at the start is the reference, here a volume of 2 x 2 x 2 = 8. Scale 4 gives 64 /
    // 8 = 8 times the rates, and (4, 2, 2) gives 16 / 8 = 2 times.
    ParticleSystem& system = build("2");
    for (const auto& [scale, ratio] : {std::pair{Vector3(4.0f), 8.0f}, {{4, 2, 2}, 2.0f}, {Vector3(2.0f), 1.0f}}) {
        system.GetTransform().SetLocalScale(scale);
        Step();
        EXPECT_FLOAT_EQ(system.RateOverTime(), 10.0f * ratio);
        EXPECT_FLOAT_EQ(system.RateOverDistance(), 3.0f * ratio);
    }

    // A flat start has a volume of 0, which cannot serve as a divisor, so the rate must stay at
    // 10.
    ParticleSystem& flat = build("[1, 0, 1]");
    flat.GetTransform().SetLocalScale(Vectors::One);
    Step();
    EXPECT_EQ(flat.RateOverTime(), 10.0f);
}

}  // namespace
}  // namespace battle
