#pragma once

namespace engine::Time {

inline constexpr float PhysicsStep = 0.02f;  // seconds
inline constexpr float MaxDelta = 1.0f / 3.0f;

/// Scaled game time in seconds; constant within a frame or a physics step.
float Now();
/// The scaled length of this frame, or of the physics step inside one. 0 at time scale 0.
float Delta();
float UnscaledNow();
float UnscaledDelta();
/// 0 before the first frame.
int FrameCount();

float Scale();
/// Takes effect with the next frame.
void SetScale(float scale);

/// The clocks without the rounding to float, for the engine's own waits.
double PreciseNow();
double PreciseUnscaledNow();

}  // namespace engine::Time
