#pragma once

#include "engine/rendering/material.h"
#include "engine/scene/component.h"

namespace library {

/// Clips the 3D renderers below a UI element to that element's image, through the stencil buffer.
///
/// The image turns invisible. Renderers that join later are masked in the same frame, and those that leave stay masked.
class UIMask3D final : public engine::Component {
public:
    static constexpr int MaskQueue = 2000;

    static void Describe(engine::TypeBuilder<UIMask3D>& type);

protected:
    void OnLateFrame() override;

private:
    void MaskChildren();

    engine::Ref<engine::Shader> _maskShader;    // writes the stencil
    engine::Ref<engine::Shader> _maskedShader;  // draws only where it has been written
    float _stencilId = 0.0f;                    // 0 is what the cleared buffer holds, and so masks nothing

    int _hierarchyCount = 0;  // of the whole tree that holds the element, at the last pass
    std::optional<engine::Material> _maskMaterial;
};

}  // namespace library
