#pragma once

#include "engine/rendering/render_settings.h"
#include "engine/scene/component.h"

namespace game {

/// One map's ambient light and fog, which it gives the scene as it is created. Nothing puts the former ones back.
class EnvironmentLighting final : public engine::Component {
public:
    engine::Color AmbientSkyColor{0.5f, 0.5f, 0.5f};
    engine::Color AmbientEquatorColor;
    engine::Color AmbientGroundColor;
    bool Fog = false;
    engine::Color FogColor;
    engine::FogMode FogMode = engine::FogMode::None;
    float FogStartDistance = 0.0f;
    float FogEndDistance = 0.0f;
    float FogDensity = 0.01f;

    void ApplyToScene() const;

    static void Describe(engine::TypeBuilder<EnvironmentLighting>& type);

protected:
    void OnCreate() override { ApplyToScene(); }
};

}  // namespace game
