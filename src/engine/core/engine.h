#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace engine {

struct EngineOptions {
    /// Searched in order for every asset path.
    std::vector<std::filesystem::path> AssetFolders;
    /// Where the preferences and the logs are kept.
    std::filesystem::path DataFolder;
    /// Of the shared random generator.
    std::int64_t Seed = 0;
    bool EchoLog = true;
};

/// Where the engine's facilities join the frame, in the order in which they run.
enum class FramePhase {
    Input,
    PointerEvents,
    Simulation,  ///< Once for each physics step, after its hooks and routines.
    Agents,      ///< After the frame hooks, routines and tweens.
    Animators,
    Particles,
    Layout,  ///< After the late hooks.
    Visibility,
    Drawing,
    Audio,  ///< After the frame's destruction pass.
};

/// Owns the running game: the scene, the assets and all PerEngine state. `main` or a test makes one at a time.
///
/// A new engine has no window, GL or sound device; whoever wants them opens them afterwards.
class Engine {
public:
    /// Throws when the preferences file exists and cannot be read.
    explicit Engine(const EngineOptions& options);
    /// Quits, unless that has happened.
    ~Engine();

    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Runs one frame that lasts `seconds` of real time. Does nothing once the game has quit.
    void Step(float seconds);
    /// Sends the pause hooks on a change, and then writes the preferences.
    void SetPaused(bool paused);
    bool IsPaused() const { return _isPaused; }
    /// Sends the quit hooks, writes the preferences and tears the scene down.
    void Quit();
    bool HasQuit() const { return _hasQuit; }

    /// Has `update` called in every frame; facilities do this as they register.
    static void Attach(FramePhase phase, void (*update)());

private:
    void Release();

    bool _isPaused = false;
    bool _hasQuit = false;
};

}  // namespace engine
