/*
 * Stamps a save in ticks, and later measures the whole seconds since then against the same clock.
 */
#include "game/save_date.h"

#include "engine/math/scalar.h"
#include "engine/platform/clock.h"

#include <algorithm>

namespace game {
namespace {

constexpr std::int64_t TicksPerSecond = 10'000'000;
// The clock counts from 1970 but Ticks from the year 1; this bridges the two.
constexpr std::int64_t TicksAtUnixEpoch = 62'135'596'800 * TicksPerSecond;

std::int64_t TicksNow()
{
    using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>;
    return TicksAtUnixEpoch + std::chrono::floor<TickDuration>(engine::Clock::UtcNow().time_since_epoch()).count();
}

}  // namespace

int SaveDate::ElapsedSeconds() const
{
    if (Ticks <= 0)
        return 0;
    // 25,999,999 ticks give 2 seconds; a stamp ahead of the clock gives 0.
    return std::max(engine::TruncateToInt(static_cast<double>(TicksNow() - Ticks) / TicksPerSecond), 0);
}

void SaveDate::SaveNow(std::int64_t secondsOffset)
{
    Ticks = TicksNow() + secondsOffset * TicksPerSecond;
}

}  // namespace game
