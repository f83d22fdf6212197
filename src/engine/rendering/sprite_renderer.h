#pragma once

#include "engine/rendering/renderer.h"
#include "engine/rendering/sprite.h"

namespace engine {

/// Draws a sprite in its object's xy plane, from both sides. Given a size, it stretches the sprite inside its border.
class SpriteRenderer final : public Renderer {
public:
    Sprite* GetSprite() const { return _sprite.Get(); }
    void SetSprite(Sprite* sprite) { _sprite = sprite; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    /// In local units; the sprite's own until one is set.
    Vector2 Size() const;
    void SetSize(Vector2 size) { _size = size; }

    Bounds GetBounds() const override;
    void Submit(DrawList& list) override;

    static void Describe(TypeBuilder<SpriteRenderer>& type);

private:
    Vector2 FlipSigns() const { return {_flipX ? -1.0f : 1.0f, _flipY ? -1.0f : 1.0f}; }

    Ref<Sprite> _sprite;
    Color _color = Colors::White;
    std::optional<Vector2> _size;
    Vector2 _pivot{0.5f, 0.5f};  // the point of the sprite at the object's origin, from its bottom left
    float _pixelsPerUnit = 100.0f;
    bool _flipX = false;
    bool _flipY = false;
};

}  // namespace engine
