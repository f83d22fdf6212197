#pragma once

#include "engine/core/enum_names.h"
#include "engine/math/color.h"

namespace engine {

enum class FogMode { None = 0, Linear = 1, Exponential = 2, ExponentialSquared = 3 };
ENUM_NAMES(FogMode, None, Linear, Exponential, ExponentialSquared)

/// The scene's ambient light and fog. Reach it through Graphics::Environment().
struct EnvironmentSettings {
    Color AmbientSky{0.6f, 0.62f, 0.7f};
    Color AmbientEquator{0.55f, 0.55f, 0.62f};
    Color AmbientGround{0.45f, 0.43f, 0.48f};
    bool Fog = false;
    Color FogColor;
    FogMode FogFalloff = FogMode::None;
    float FogStart = 0.0f;  ///< Of linear fog, along the camera's forward.
    float FogEnd = 0.0f;
    float FogDensity = 0.01f;
};

enum class ShadowQuality { Off = 0, Hard = 1 };

/// Multisampling looks better; the filter is one full-screen pass, and far cheaper without a graphics card.
enum class AntiAliasing { Off, EdgeFilter, Multisampling };

/// Reach it through Graphics::Quality(). Opening the window lowers the last two on software GL.
struct QualitySettings {
    ShadowQuality Shadows = ShadowQuality::Hard;
    float ShadowDistance = 70.0f;  ///< From the camera. The nearer, the finer the shadows.
    int ShadowMapSize = 2048;
    AntiAliasing Edges = AntiAliasing::Multisampling;
};

}  // namespace engine
