#pragma once

#include <chrono>

/// The calendar's clock, as opposed to game time.
namespace engine::Clock {

std::chrono::system_clock::time_point UtcNow();
/// How far local time is ahead of UTC now.
std::chrono::minutes UtcOffset();

/// Stops the clock at the given moment, in the given zone. For tests.
void Fix(std::chrono::system_clock::time_point utcNow, std::chrono::minutes utcOffset = {});

}  // namespace engine::Clock
