#pragma once

#include "engine/math/curve.h"
#include "library/fx/over_time_effect.h"

namespace engine {
class Label;
class SpriteRenderer;
class UIImage;
}  // namespace engine

namespace library {

/// Plays a gradient on its object's sprite, or else its image, or else its label, and puts the first colour back when
/// it is disabled. With none of the three it removes itself.
class ColorOverTime final : public OverTimeEffect {
public:
    engine::Gradient Gradient;

    static void Describe(engine::TypeBuilder<ColorOverTime>& type);

protected:
    void OnCreate() override;
    void OnDisable() override { SetColor(_startColor); }
    void Apply(float progress) override { SetColor(Gradient.Evaluate(progress)); }

private:
    void SetColor(engine::Color color);

    engine::Color _startColor;
    // At most one is set.
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::UIImage> _image;
    engine::Ref<engine::Label> _text;
};

}  // namespace library
