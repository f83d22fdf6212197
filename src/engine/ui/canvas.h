#pragma once

#include "engine/core/enum_names.h"
#include "engine/ui/canvas_part.h"

namespace engine {

class Camera;
class CanvasMesh;

enum class CanvasMode {
    Overlay,  ///< Covers the screen, over everything that cameras draw.
    World,    ///< Stands in the scene, seen from its -z side, and is drawn over the scene's meshes.
};
ENUM_NAMES(CanvasMode, Overlay, World)

/// Draws the graphics below it, parents first, and lets pointers hit them. Disabling it hides them all.
///
/// Canvases are drawn by sorting layer, then sorting order, then far to near. One under another canvas takes its root's
/// mode, and is drawn in its place in the tree unless it overrides the sorting.
class Canvas final : public CanvasPart {
public:
    Canvas();
    ~Canvas() override;

    /// The nearest canvas at or above `transform`, active or not. Throws when there is none.
    static Canvas& Above(const Transform& transform);

    /// The root's.
    CanvasMode Mode() const { return RootCanvas()._mode; }
    void SetMode(CanvasMode mode);
    bool IsRoot() const { return &RootCanvas() == this; }
    Canvas& RootCanvas() const;

    bool OverridesSorting() const { return _overridesSorting; }
    void SetOverridesSorting(bool overrides) { _overridesSorting = overrides; }
    /// These two give what is in effect: a nested canvas that does not override has those of the canvas above.
    int SortingLayer() const { return SortingCanvas()._sortingLayer; }
    int SortingOrder() const { return SortingCanvas()._sortingOrder; }
    void SetSortingLayer(int layer) { _sortingLayer = layer; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    /// Through which pointers see a world canvas: the one set, or else the main camera. Null for an overlay.
    Camera* GetCamera() const;
    void SetCamera(Camera* camera);

    /// Gives an overlay root the screen's size. The engine calls it whenever the screen or the scaler changes.
    void FitToScreen();

    static void Describe(TypeBuilder<Canvas>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { _isRoleStale = true; }

private:
    friend class CanvasScan;
    friend class Canvases;
    friend class WorldCanvasRenderer;

    /// Works out whether it is a root, and so who draws it.
    void RefreshRole();
    CanvasMesh& Mesh();
    Canvas* ParentCanvas() const;
    const Canvas& SortingCanvas() const;

    CanvasMode _mode = CanvasMode::Overlay;
    bool _overridesSorting = false;
    int _sortingLayer = 0;
    int _sortingOrder = 0;
    Ref<Camera> _camera;

    bool _isRoleStale = true;
    bool _isOverlayRoot = false;
    bool _isWorldRoot = false;
    std::unique_ptr<CanvasMesh> _mesh;
};

}  // namespace engine
