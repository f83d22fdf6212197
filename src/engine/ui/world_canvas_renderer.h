#pragma once

#include "engine/rendering/renderer.h"

namespace engine {

class Canvas;

/// Shows a world root canvas to the cameras that see its object's layer. The canvas adds it; data need not.
class WorldCanvasRenderer final : public Renderer {
public:
    /// How far graphics may reach beyond their canvas's rectangle, in world units, and still count as in view.
    static constexpr float Overhang = 4.0f;

    Bounds GetBounds() const override;
    void Submit(DrawList& list) override;

protected:
    void OnCreate() override;

private:
    Ref<Canvas> _canvas;
};

}  // namespace engine
