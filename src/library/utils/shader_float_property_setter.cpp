/*
 * Prepares a property block or a private material at creation, then pushes the current value into
 * it every frame.
 */
#include "library/utils/shader_float_property_setter.h"

#include "engine/data/type_builder.h"
#include "engine/rendering/renderer.h"
#include "engine/ui/ui_image.h"

namespace library {

using namespace engine;

void ShaderFloatPropertySetter::Describe(TypeBuilder<ShaderFloatPropertySetter>& type)
{
    type.Field("_renderer", &ShaderFloatPropertySetter::_renderer);
    type.Field("_image", &ShaderFloatPropertySetter::_image);
    type.Field("_key", &ShaderFloatPropertySetter::_key);
    type.Field("_value", &ShaderFloatPropertySetter::_value);
}

void ShaderFloatPropertySetter::OnCreate()
{
    // Starts from the renderer's present properties, because the whole block is handed back each
    // frame.
    if (_renderer)
        _materialPropertyBlock = _renderer->Properties();
    if (_image) {
        _sharedMaterial = _image->GetMaterial();
        // A copy, so that other users of the shared material keep their value.
        _material = std::make_unique<Material>(*_sharedMaterial);
        _image->SetMaterial(_material.get());
    }

    if (_key.empty())
        SetEnabled(false);
    else
        _keyID.emplace(_key);
}

void ShaderFloatPropertySetter::OnFrame()
{
    // Without a key there is nothing to write, even if the component is enabled again.
    if (!_keyID)
        return;
    if (_renderer) {
        _materialPropertyBlock.SetFloat(*_keyID, _value);
        _renderer->SetProperties(_materialPropertyBlock);
    } else if (_material) {
        _material->SetFloat(*_keyID, _value);
    }
}

void ShaderFloatPropertySetter::OnDestroy()
{
    // The private material dies with this component, so the image must get the shared one back
    // first.
    if (_image && _material)
        _image->SetMaterial(_sharedMaterial.Get());
}

}  // namespace library
