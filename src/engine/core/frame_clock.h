#pragma once

namespace engine {

/// The state behind Time, which only the Engine advances.
struct FrameClock {
    void BeginFrame(float seconds);
    /// Enters the next physics step, or returns false when none is due.
    bool NextPhysicsStep();

    double FrameTime = 0.0;
    double PhysicsTime = 0.0;
    double UnscaledTime = 0.0;
    float FrameDelta = 0.0f;
    float UnscaledDelta = 0.0f;
    float Scale = 1.0f;
    int FrameCount = 0;
    bool IsInPhysicsStep = false;
};

}  // namespace engine
