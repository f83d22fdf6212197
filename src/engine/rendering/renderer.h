#pragma once

#include "engine/math/geometry.h"
#include "engine/rendering/material.h"
#include "engine/scene/component.h"

#include <algorithm>

namespace engine {

class DrawList;

/// Something that cameras see. A subclass says where it is and, when a camera has it in view, what to draw.
///
/// Its object's components hear OnBecameVisible and OnBecameInvisible from a frustum test that needs no graphics. A
/// renderer starts unseen, and is reported again after each reactivation.
class Renderer : public Component {
public:
    static constexpr int ExecutionOrder = EngineOrder;

    /// One slot for each part of what is drawn. An empty slot draws nothing; no slots at all draw with a default.
    const std::vector<Ref<Material>>& SharedMaterials() const { return _ownSlots.empty() ? _materials : _ownSlots; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials);
    /// The first slot's.
    Material* SharedMaterial() const;
    void SetSharedMaterial(Material* material);

    /// The renderer's own copies, which are made on first access, take the slots, and die with the renderer.
    const std::vector<Ref<Material>>& OwnMaterials();
    /// The first of them; throws when that slot is empty.
    Material& OwnMaterial();

    const PropertyBlock& Properties() const { return _properties; }
    /// Copies the values.
    void SetProperties(const PropertyBlock& properties) { _properties = properties; }

    /// Only opaque meshes cast shadows.
    bool CastsShadows() const { return _castsShadows; }
    void SetCastsShadows(bool casts) { _castsShadows = casts; }
    bool ReceivesShadows() const { return _receivesShadows; }
    void SetReceivesShadows(bool receives) { _receivesShadows = receives; }
    int SortingLayer() const { return _sortingLayer; }
    void SetSortingLayer(int layer) { _sortingLayer = layer; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    /// Some camera had it in view in the last frame.
    bool IsVisible() const { return _isVisible; }

    /// In world space. Asked in every frame, also without graphics, so it should be cheap.
    virtual Bounds GetBounds() const = 0;
    /// Adds what there is to draw for the list's view. Never called without graphics, and must not change the scene.
    virtual void Submit(DrawList& list) = 0;
    /// Submit is then also called for the light's view.
    virtual bool HasShadowShape() const { return false; }

    static void Describe(TypeBuilder<Renderer>& type);

protected:
    /// A subclass that overrides these two calls them.
    void OnEnable() override;
    void OnDisable() override;

    /// The path of the material that a renderer without slots draws with.
    virtual std::string_view DefaultMaterialPath() const { return "materials/sprite.json"; }
    /// What to draw with: the slot's material, or the default. Null for an empty slot.
    const Material* DrawnMaterial(int slot = 0);
    /// The last slot also serves the parts beyond it.
    const Material* MaterialOfPart(int part) { return DrawnMaterial(std::min(part, SlotCount() - 1)); }
    /// At least 1.
    int SlotCount() const;

private:
    friend class RenderScene;

    std::vector<Ref<Material>> _materials;
    std::vector<Ref<Material>> _ownSlots;  // not described: a copy of the object must not share what dies with this one
    std::vector<std::unique_ptr<Material>> _copies;
    Ref<Material> _defaultMaterial;
    PropertyBlock _properties;
    int _sortingLayer = 0;
    int _sortingOrder = 0;
    int _sceneIndex = -1;
    bool _castsShadows = true;
    bool _receivesShadows = true;
    bool _isVisible = false;
};

}  // namespace engine
