/*
 * Checks that FrameCosts adds up the time spent in Measure scopes by kind, and that Take() hands
 * over the sums and resets them. Both tests call Take() first to drop what the setup has cost.
 */
#include "engine/core/frame_costs.h"

#include "engine/data/assets.h"
#include "engine/rendering/shader.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using Seconds = std::array<double, FrameCosts::KindCount>;

double Of(const Seconds& seconds, FrameCost kind)
{
    return seconds[static_cast<std::size_t>(kind)];
}

class FrameCostsTest : public support::EngineTest {};

TEST_F(FrameCostsTest, AMeasureInsideOneOfItsKindCountsOnceAndTakingClears)
{
    FrameCosts::Take();
    const auto start = std::chrono::steady_clock::now();
    {
        // The block ends all three measures before the sums are taken. If the inner Loading
        // counted too, the sum would be about 4 ms, more than the time elapsed. PoolGrowth is
        // another kind and gets the full 2 ms of its own.
        const FrameCosts::Measure outer(FrameCost::Loading);
        const FrameCosts::Measure inner(FrameCost::Loading);
        const FrameCosts::Measure apart(FrameCost::PoolGrowth);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
        while (std::chrono::steady_clock::now() < until) {
        }
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const Seconds seconds = FrameCosts::Take();
    EXPECT_GE(Of(seconds, FrameCost::Loading), 0.002);
    EXPECT_LE(Of(seconds, FrameCost::Loading), elapsed);
    EXPECT_GE(Of(seconds, FrameCost::PoolGrowth), 0.002);
    EXPECT_EQ(Of(seconds, FrameCost::ShaderCompiling), 0.0);
    EXPECT_EQ(FrameCosts::Take(), Seconds{});
}

TEST_F(FrameCostsTest, OnlyTheFirstLoadOfAnAssetCostsLoading)
{
    FrameCosts::Take();
    Assets::Load<Shader>("shaders/unlit.glsl");
    EXPECT_GT(Of(FrameCosts::Take(), FrameCost::Loading), 0.0);
    Assets::Load<Shader>("shaders/unlit.glsl");
    EXPECT_EQ(FrameCosts::Take(), Seconds{});
}

}  // namespace
}  // namespace engine
