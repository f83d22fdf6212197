/*
 * Tells calendar time and the local offset from the system, until Fix stores a moment and an
 * offset that both answers then come from.
 */
#include "engine/platform/clock.h"

#include "engine/core/per_engine.h"

#include <ctime>
#include <optional>

namespace engine::Clock {
namespace {

struct State {
    std::optional<std::chrono::system_clock::time_point> FixedTime;
    std::chrono::minutes FixedOffset{};
};

}  // namespace

std::chrono::system_clock::time_point UtcNow()
{
    return PerEngine<State>().FixedTime.value_or(std::chrono::system_clock::now());
}

std::chrono::minutes UtcOffset()
{
    // The fixed time decides, since an offset of zero is a valid one.
    if (const State& state = PerEngine<State>(); state.FixedTime)
        return state.FixedOffset;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds, with daylight saving included: 19800 gives 330 minutes.
    return std::chrono::minutes(local.tm_gmtoff / 60);
}

void Fix(std::chrono::system_clock::time_point utcNow, std::chrono::minutes utcOffset)
{
    PerEngine<State>() = {utcNow, utcOffset};
}

}  // namespace engine::Clock
