#pragma once

#include <array>
#include <chrono>

namespace engine {

/// Work that belongs before play, or behind a loading screen, because a frame that does it stalls.
enum class FrameCost { Loading, ShaderCompiling, PoolGrowth };

/// Adds up, for each kind, the seconds spent on it until someone takes them: a tool that looks for stalling frames
/// takes them after each frame.
namespace FrameCosts {

/// Counts its own lifetime under its kind. One inside another of the same kind adds nothing, so an asset that loads
/// others counts once.
class [[nodiscard]] Measure {
public:
    explicit Measure(FrameCost kind);
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;
    ~Measure();

private:
    FrameCost _kind;
    bool _isOutermost;
    std::chrono::steady_clock::time_point _start;
};

inline constexpr int KindCount = 3;

/// The seconds of each kind, by its number, since the last call.
std::array<double, KindCount> Take();

}  // namespace FrameCosts
}  // namespace engine
