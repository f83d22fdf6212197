#pragma once

#include <cstdint>

namespace game {

/// When the game was last saved.
struct SaveDate {
    /// Units of 100 ns since the start of the year 1, in UTC; 0 for no stamp.
    std::int64_t Ticks = 0;

    /// Whole seconds; 0 without a stamp, and for one in the future.
    int ElapsedSeconds() const;
    void SaveNow(std::int64_t secondsOffset = 0);
    void Clear() { Ticks = 0; }
};

}  // namespace game
