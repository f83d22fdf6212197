/*
 * Pairs a UI image that writes the stencil with the renderers below it that test against it. A
 * late-frame check compares the object count of the whole tree with the last one seen, and a
 * difference triggers a full masking pass. The pass gives both sides the same stencil number,
 * which is what ties them together.
 */
#include "library/ui/ui_mask_3d.h"

#include "engine/data/type_builder.h"
#include "engine/rendering/renderer.h"
#include "engine/ui/ui_image.h"

#include <utility>

namespace library {

using namespace engine;

namespace {

const PropertyId StencilId("_Stencil");

}  // namespace

void UIMask3D::Describe(TypeBuilder<UIMask3D>& type)
{
    type.Requires<UIImage>();
    type.Field("_maskShader", &UIMask3D::_maskShader).Required();
    type.Field("_maskedShader", &UIMask3D::_maskedShader).Required();
    type.Field("_stencilId", &UIMask3D::_stencilId);
}

void UIMask3D::OnLateFrame()
{
    // Counted from the root, so changes outside the element also trigger a pass. The stored count
    // starts at 0, which brings about the first one.
    const int count = GetTransform().Root().HierarchyCount();
    if (std::exchange(_hierarchyCount, count) != count)
        MaskChildren();
}

void UIMask3D::MaskChildren()
{
    for (const Ref<Renderer>& renderer : GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        for (const Ref<Material>& material : renderer->OwnMaterials()) {
            // Materials that already use the masked shader keep their settings, so a repeated pass
            // changes just the newcomers.
            if (material && &material->GetShader() != _maskedShader.Get()) {
                material->SetShader(*_maskedShader);
                material->SetFloat(StencilId, _stencilId);
            }
        }
    }

    // Destroys the material of the last pass and builds a new one in its place, so its stencil
    // number and queue have to be set again.
    Material& mask = _maskMaterial.emplace(*_maskShader);
    mask.SetFloat(StencilId, _stencilId);
    mask.SetRenderQueue(MaskQueue);
    auto& image = RequireComponent<UIImage>();
    image.SetMaterial(&mask);
    image.SetColor(Colors::Clear);
}

}  // namespace library
