/*
 * Copies one component's ambient colours and fog settings into the engine's shared environment.
 * Describe binds the same fields by name, and creation triggers ApplyToScene, so the values have
 * to be filled in by then. A field changed later has no effect until ApplyToScene is called again.
 */
#include "game/fx/environment_lighting.h"

#include "engine/data/type_builder.h"
#include "engine/rendering/graphics.h"

namespace game {

void EnvironmentLighting::ApplyToScene() const
{
    // This assigns the whole structure, so a member not named here takes its default instead of
    // keeping its former value.
    engine::Graphics::Environment() = {
        .AmbientSky = AmbientSkyColor,
        .AmbientEquator = AmbientEquatorColor,
        .AmbientGround = AmbientGroundColor,
        .Fog = Fog,
        .FogColor = FogColor,
        .FogFalloff = FogMode,
        .FogStart = FogStartDistance,
        .FogEnd = FogEndDistance,
        .FogDensity = FogDensity,
    };
}

void EnvironmentLighting::Describe(engine::TypeBuilder<EnvironmentLighting>& type)
{
    type.Field("AmbientSkyColor", &EnvironmentLighting::AmbientSkyColor);
    type.Field("AmbientEquatorColor", &EnvironmentLighting::AmbientEquatorColor);
    type.Field("AmbientGroundColor", &EnvironmentLighting::AmbientGroundColor);
    type.Field("Fog", &EnvironmentLighting::Fog);
    type.Field("FogColor", &EnvironmentLighting::FogColor);
    type.Field("FogMode", &EnvironmentLighting::FogMode);
    type.Field("FogStartDistance", &EnvironmentLighting::FogStartDistance);
    type.Field("FogEndDistance", &EnvironmentLighting::FogEndDistance);
    type.Field("FogDensity", &EnvironmentLighting::FogDensity);
}

}  // namespace game
