#pragma once

namespace engine {

class Engine;

/// Drives an engine in real time: pumps the system's events, steps, and sleeps.
namespace RunLoop {

/// Frames a second; 0 or less is no limit. It is 60 at first.
int TargetFrameRate();
void SetTargetFrameRate(int rate);

/// Runs until the game asks to quit, the window is closed, or SIGINT or SIGTERM arrives. Returns the exit code, after
/// the engine has quit.
int Run(Engine& engine);

}  // namespace RunLoop
}  // namespace engine
