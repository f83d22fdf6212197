/*
 * Keeps a running total of foreground seconds in the preferences. Resuming loads the stored total
 * and notes the time; pausing adds the seconds since then and saves.
 */
#include "backend/analytics.h"

#include "engine/platform/clock.h"
#include "engine/platform/preferences.h"

#include <charconv>
#include <limits>

namespace backend {

using namespace engine;

namespace {

std::int64_t UnixSeconds()
{
    return std::chrono::floor<std::chrono::seconds>(Clock::UtcNow().time_since_epoch()).count();
}

/// A text that is no plausible count of seconds starts the count again.
std::int64_t StoredGameplayTime()
{
    const std::string text = Preferences::GetString(Analytics::CurrentGameplayTimeKey, "0");
    std::int64_t seconds = 0;
    // Text without leading digits, or a number too large for the type, leaves the 0 in place.
    std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The upper bound leaves room to add the running session without overflow.
    return seconds >= 0 && seconds < std::numeric_limits<std::int64_t>::max() / 2 ? seconds : 0;
}

}  // namespace

void Analytics::Initialize()
{
    OnPause(false);
}

std::int64_t Analytics::GetTotalGameplayTime() const
{
    // With 100 stored, a resume at 5000 and the clock at 5030, the total is 130.
    return UnixSeconds() - _gameplayResumedTimestamp + _currentGameplayTime;
}

void Analytics::OnPause(bool paused)
{
    if (!paused) {
        _currentGameplayTime = StoredGameplayTime();
        _gameplayResumedTimestamp = UnixSeconds();
    } else if (_gameplayResumedTimestamp != 0) {
        Preferences::SetString(CurrentGameplayTimeKey, std::to_string(GetTotalGameplayTime()));
        Preferences::Save();
    }
}

}  // namespace backend
