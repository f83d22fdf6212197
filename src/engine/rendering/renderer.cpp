/*
 * Manages a renderer's material slots and enters it in the scene while it is enabled.
 * SharedMaterials shows _ownSlots once these are filled and _materials before, so the setters have
 * to keep the two in step. Own copies live in _copies until the renderer dies, even when they no
 * longer fill a slot.
 */
#include "engine/rendering/renderer.h"

#include "engine/core/per_engine.h"
#include "engine/data/assets.h"
#include "engine/data/type_builder.h"
#include "engine/rendering/render_scene.h"

#include <algorithm>

namespace engine {

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> materials)
{
    _materials = std::move(materials);
    _ownSlots.clear();
}

Material* Renderer::SharedMaterial() const
{
    return SharedMaterials().empty() ? nullptr : SharedMaterials().front().Get();
}

void Renderer::SetSharedMaterial(Material* material)
{
    if (_materials.empty())
        _materials.emplace_back();
    _materials.front() = material;
    // Without this the new material would stay hidden behind the own slots.
    if (!_ownSlots.empty())
        _ownSlots.front() = material;
}

const std::vector<Ref<Material>>& Renderer::OwnMaterials()
{
    if (_ownSlots.empty())
        _ownSlots = _materials;
    if (_ownSlots.empty())
        _ownSlots.emplace_back(Assets::Load<Material>(DefaultMaterialPath()));

    for (Ref<Material>& slot : _ownSlots) {
        // Slots that already hold a copy are left alone, so repeated calls return the same
        // materials. A material set since the last call is copied now, and an empty slot stays
        // empty.
        const bool isOwn = std::ranges::any_of(_copies, [&](const auto& copy) { return slot == copy.get(); });
        if (slot && !isOwn)
            slot = *_copies.emplace_back(std::make_unique<Material>(*slot));
    }
    return _ownSlots;
}

Material& Renderer::OwnMaterial()
{
    return *OwnMaterials().front();
}

void Renderer::Describe(TypeBuilder<Renderer>& type)
{
    type.Field("_materials", &Renderer::_materials);
    type.Field("_properties", &Renderer::_properties);
    type.Field("_castsShadows", &Renderer::_castsShadows);
    type.Field("_receivesShadows", &Renderer::_receivesShadows);
    type.Field("_sortingLayer", &Renderer::_sortingLayer);
    type.Field("_sortingOrder", &Renderer::_sortingOrder);
}

void Renderer::OnEnable()
{
    PerEngine<RenderScene>().Add(*this);
}

void Renderer::OnDisable()
{
    PerEngine<RenderScene>().Remove(*this);
}

const Material* Renderer::DrawnMaterial(int slot)
{
    // The default serves only a renderer without slots; it is loaded at the first draw and kept.
    if (!SharedMaterials().empty())
        return At(SharedMaterials(), slot).Get();
    if (!_defaultMaterial)
        _defaultMaterial = Assets::Load<Material>(DefaultMaterialPath());
    return _defaultMaterial.Get();
}

int Renderer::SlotCount() const
{
    // Counts the default as one slot, so that MaterialOfPart, which subtracts 1, never asks for
    // slot -1.
    return std::max(Count(SharedMaterials()), 1);
}

}  // namespace engine
