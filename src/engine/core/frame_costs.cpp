/*
 * Times nested scopes by kind: a depth counter marks the outermost Measure, whose destructor alone
 * adds its duration to the sum that Take hands out.
 */
#include "engine/core/frame_costs.h"

#include "engine/core/per_engine.h"

#include <utility>

namespace engine::FrameCosts {
namespace {

struct State {
    std::array<double, KindCount> Seconds{};
    std::array<int, KindCount> Depth{};
};

std::size_t IndexOf(FrameCost kind)
{
    return static_cast<std::size_t>(kind);
}

}  // namespace

Measure::Measure(FrameCost kind)
    : _kind(kind), _isOutermost(PerEngine<State>().Depth[IndexOf(kind)]++ == 0),
      _start(std::chrono::steady_clock::now())
{
}

Measure::~Measure()
{
    State& state = PerEngine<State>();
    --state.Depth[IndexOf(_kind)];
    if (_isOutermost)
        state.Seconds[IndexOf(_kind)] +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

std::array<double, KindCount> Take()
{
    // Depth stays as it is, so a Measure still running adds its whole duration after this call.
    return std::exchange(PerEngine<State>().Seconds, {});
}

}  // namespace engine::FrameCosts
