#pragma once

#include "engine/core/frame_costs.h"
#include "engine/core/log.h"
#include "support/sandbox.h"

#include <chrono>
#include <map>
#include <set>

namespace autoplay {

struct Options {
    std::string Player = "greedy";
    int Seed = 1;
    int Plays = 0;         ///< 0 for until the last map is won, or DefaultPlays.
    float Minutes = 0.0f;  ///< Of game time; 0 for no limit.
    bool BuysUpgrades = true;
    engine::Vector2Int Screen{1080, 1920};
    std::filesystem::path DataFolder;
    std::filesystem::path ScreenshotFolder;
    /// Draw every frame, and report each frame in play that loses more than StallSeconds to loading, shader
    /// compiling or pool growth.
    bool FindsStalls = false;
};

/// One run of the shipped game. It watches every frame, prints a line for each play, and throws when the game logs an
/// error or gets stuck.
class Campaign final : public support::Sandbox {
public:
    static constexpr int DefaultPlays = 60;
    static constexpr double LongestPlay = 600.0;  // seconds of game time
    static constexpr double LongestMenu = 600.0;  // unscaled seconds
    static constexpr double StallSeconds = 0.01;

    explicit Campaign(Options options);
    ~Campaign() override { StopEngine(); }

    /// A limit has been reached, or the game has quit.
    bool IsOver();
    bool IsPlaying() const { return _play.has_value(); }
    /// Quits as the game does.
    void Finish();

protected:
    void OnFrameEnded() override;

private:
    struct Play {
        std::int64_t Map = 0;  ///< Both count from 1, and a save may hold the largest int.
        std::int64_t Level = 0;
        double StartTime = 0.0;
        int PeakEnemies = 0;
    };

    void NoteMessage(std::string_view message, std::string_view trace, engine::LogType type);
    void RequireNoError() const;
    void FollowPlay();
    void EndPlay();
    void TakeDueScreenshots();
    void NoteStalls();
    void ShootOnce(const std::string& name, bool isShowing, float settlingSeconds);

    Options _options;
    std::optional<Play> _play;
    int _playCount = 0;
    int _topRank = 0;
    bool _hasWonLastMap = false;
    double _menuStartTime = 0.0;
    std::string _firstError;
    std::map<std::string, float> _secondsShown;
    std::set<std::string> _taken;
    std::chrono::steady_clock::time_point _frameEnd;
    int _framesInPlay = 0;
    int _stallCount = 0;
    double _mostLost = 0.0;      // seconds of one frame
    double _longestFrame = 0.0;  // seconds, with what it lost
    std::array<double, engine::FrameCosts::KindCount> _longestFrameCosts{};
};

}  // namespace autoplay
