/*
 * Drives one renderer's colour from a gradient. OnCreate picks the target and keeps its colour,
 * the base class then feeds progress to Apply, and both Apply and OnDisable write through
 * SetColor.
 */
#include "library/fx/color_over_time.h"

#include "engine/data/type_builder.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"

namespace library {

using namespace engine;

void ColorOverTime::Describe(TypeBuilder<ColorOverTime>& type)
{
    type.Base<OverTimeEffect>();
    type.Field("Gradient", &ColorOverTime::Gradient);
}

void ColorOverTime::OnCreate()
{
    if (auto* sprite = GetComponent<SpriteRenderer>()) {
        _spriteRenderer = sprite;
        _startColor = sprite->GetColor();
    } else if (auto* image = GetComponent<UIImage>()) {
        _image = image;
        _startColor = image->GetColor();
    } else if (auto* text = GetComponent<Label>()) {
        _text = text;
        // Read before the label turns white. OnDisable hands it back as the tint, which over white
        // gives the same colour.
        _startColor = text->GetColor();
        text->SetColor(Colors::White);  // the tint alone gives the colour from here on
    } else {
        Destroy(*this);
    }
}

void ColorOverTime::SetColor(Color color)
{
    // Does nothing when OnCreate found no target.
    if (_spriteRenderer)
        _spriteRenderer->SetColor(color);
    else if (_image)
        _image->SetColor(color);
    else if (_text)
        _text->SetTint(color);
}

}  // namespace library
