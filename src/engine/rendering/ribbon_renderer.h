#pragma once

#include "engine/math/curve.h"
#include "engine/rendering/renderer.h"

namespace engine {

/// Whether a ribbon's flat side turns to the camera, or faces along its object's z axis.
enum class RibbonAlignment { View, Local };
ENUM_NAMES(RibbonAlignment, View, Local)

/// What lines and trails share: a band through points, with a width and a colour along it. Its texture's u runs from
/// start to end, and v across.
class RibbonRenderer : public Renderer {
public:
    /// In world units, times the width curve. At 0 or less nothing is drawn.
    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }
    Color StartColor() const { return _startColor; }
    void SetStartColor(Color color) { _startColor = color; }
    Color EndColor() const { return _endColor; }
    void SetEndColor(Color color) { _endColor = color; }
    RibbonAlignment Alignment() const { return _alignment; }
    void SetAlignment(RibbonAlignment alignment) { _alignment = alignment; }

    static void Describe(TypeBuilder<RibbonRenderer>& type);

protected:
    std::string_view DefaultMaterialPath() const override { return "materials/particle.json"; }

    /// `toWorld` is null for points in world space.
    Bounds BoundsOf(std::span<const Vector3> points, const Matrix4* toWorld) const;
    void SubmitRibbon(DrawList& list, std::span<const Vector3> points, const Matrix4* toWorld, bool loops);

private:
    float _width = 1.0f;
    Curve _widthCurve;  // over 0 to 1 along the length; empty for an even width
    Color _startColor = Colors::White;
    Color _endColor = Colors::White;
    RibbonAlignment _alignment = RibbonAlignment::View;
};

}  // namespace engine
