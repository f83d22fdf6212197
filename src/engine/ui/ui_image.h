#pragma once

#include "engine/core/enum_names.h"
#include "engine/ui/graphic.h"

namespace engine {

class Sprite;

/// How an image grows with its fill amount. The turning ones start at the fill's start angle.
enum class ImageFill { None, FromLeft, FromRight, FromBottom, FromTop, Clockwise, CounterClockwise };
ENUM_NAMES(ImageFill, None, FromLeft, FromRight, FromBottom, FromTop, Clockwise, CounterClockwise)

/// A sprite, or a plain rectangle without one. A sprite with a border is sliced in nine, and any image can be filled.
class UIImage final : public Graphic {
public:
    UIImage() : Graphic(true) {}

    Sprite* GetSprite() const;
    void SetSprite(Sprite* sprite);
    /// Shown in place of the sprite while set: a control's pressed or disabled look.
    void SetOverrideSprite(Sprite* sprite);

    ImageFill Fill() const { return _fill; }
    void SetFill(ImageFill fill);
    float FillAmount() const { return _fillAmount; }
    /// Clamped to [0, 1].
    void SetFillAmount(float amount);

    float PreferredLength(int axis) const override;

    static void Describe(TypeBuilder<UIImage>& type);

protected:
    void Build(const Rect& area, std::vector<FlatQuad>& quads) const override;

private:
    /// Says whether the value was new.
    template <class Value>
    bool Change(Value& field, Value value);
    void ApplyFill(const Rect& area, std::vector<FlatQuad>& quads) const;

    Ref<Sprite> _sprite;
    bool _keepsAspect = false;
    float _borderScale = 1.0f;  // canvas units for each pixel of the border; 0 does not slice
    ImageFill _fill = ImageFill::None;
    float _fillAmount = 1.0f;
    float _fillStart = 0.0f;    // degrees, clockwise from the top
    float _fillSweep = 360.0f;  // degrees that a full turning fill covers
    Vector2 _fillCenter{0.5f};  // as a fraction of the rectangle

    Ref<Sprite> _overrideSprite;
};

}  // namespace engine
