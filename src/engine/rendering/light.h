#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {

/// Sunlight along its object's +z, with hard shadows or none. Of several, the brightest lights the scene.
class Light final : public Component {
public:
    static constexpr int ExecutionOrder = EngineOrder;

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    bool CastsShadows() const { return _castsShadows; }
    void SetCastsShadows(bool casts) { _castsShadows = casts; }
    /// How much of the light a shadow takes away, from 0 to 1.
    float ShadowStrength() const { return _shadowStrength; }

    static void Describe(TypeBuilder<Light>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color _color = Colors::White;
    float _intensity = 1.0f;
    float _shadowStrength = 1.0f;
    bool _castsShadows = true;
};

}  // namespace engine
