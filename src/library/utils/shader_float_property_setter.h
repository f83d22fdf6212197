#pragma once

#include "engine/rendering/material.h"
#include "engine/scene/component.h"

#include <optional>

namespace engine {
class Renderer;
class UIImage;
}  // namespace engine

namespace library {

/// Writes a float into a shader property in every frame: of a renderer, or else of an image's own material.
class ShaderFloatPropertySetter final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ShaderFloatPropertySetter>& type);

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<engine::UIImage> _image;
    std::string _key;
    float _value = 0.0f;

    engine::PropertyBlock _materialPropertyBlock;
    std::unique_ptr<engine::Material> _material;
    engine::Ref<engine::Material> _sharedMaterial;
    std::optional<engine::PropertyId> _keyID;
};

}  // namespace library
