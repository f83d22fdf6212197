#pragma once

#include "engine/scene/component.h"

#include <array>

namespace engine {
class RectTransform;
}

namespace library {

/// Moves a rectangle's corners onto those of its root canvas, given where they now are in the world.
void StretchOverRootCanvas(engine::RectTransform& rect, const std::array<engine::Vector3, 4>& ownCorners);

/// Stretches a UI element over the whole root canvas, once, at creation: a backdrop inside a safe layout, for example.
class ExpandFullscreen final : public engine::Component {
public:
    static constexpr int ExecutionOrder = -1;

    static void Describe(engine::TypeBuilder<ExpandFullscreen>& type);

protected:
    void OnCreate() override { Expand(); }

private:
    void Expand();
};

}  // namespace library
