#pragma once

#include "engine/text/flat_quad.h"
#include "engine/ui/canvas_part.h"

namespace engine {

class Material;

/// Something that a canvas draws in a rectangle; one to an object. Its quads are made again only when its content or
/// its size changes: colour, alpha and movement leave them alone.
class Graphic : public CanvasPart {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    /// Multiplies the colour. Controls use it for their looks, and leave the colour to the game.
    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }

    /// Whether pointers stop at the rectangle, however clear the graphic is.
    bool TakesHits() const { return _takesHits; }
    void SetTakesHits(bool takesHits) { _takesHits = takesHits; }
    /// In the object's own space.
    Rect HitArea() const;

    /// The shared UI material unless one was set. Any other costs a draw call.
    Material& GetMaterial() const;
    void SetMaterial(Material* material);

    /// The width (axis 0) or height (axis 1) that the content asks of a layout.
    virtual float PreferredLength(int axis) const = 0;
    /// Grows each time the quads are made.
    int Revision() const { return _revision; }

    static void Describe(TypeBuilder<Graphic>& type);

protected:
    explicit Graphic(bool takesHits) : _takesHits(takesHits) {}

    void OnEnable() override;
    void OnDisable() override;

    virtual void Build(const Rect& area, std::vector<FlatQuad>& quads) const = 0;
    void InvalidateQuads() { _areQuadsStale = true; }

private:
    friend class CanvasMesh;

    static Material& DefaultMaterial();

    void RefreshQuads(const Rect& area);

    Color _color = Colors::White;
    bool _takesHits;
    Vector2 _hitPadding;  // widens the rectangle that takes hits on each side
    Ref<Material> _material;

    Color _tint = Colors::White;
    std::vector<FlatQuad> _quads;
    Rect _builtArea;
    int _revision = 0;
    bool _areQuadsStale = true;
};

}  // namespace engine
