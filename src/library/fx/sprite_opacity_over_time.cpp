/*
 * Fades a sprite with a routine that lives as long as the component is enabled. OnEnable starts it
 * and OnDisable stops it, while an empty curve disables the component instead.
 */
#include "library/fx/sprite_opacity_over_time.h"

#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/rendering/sprite_renderer.h"

namespace library {

using namespace engine;

namespace {

constexpr float UpdateInterval = 0.1f;

}  // namespace

void SpriteOpacityOverTime::Describe(TypeBuilder<SpriteOpacityOverTime>& type)
{
    type.Expects<SpriteRenderer>();
    type.Field("_opacityOverTime", &SpriteOpacityOverTime::_opacityOverTime);
    type.Field("_startOffsetRatio", &SpriteOpacityOverTime::_startOffsetRatio);
}

void SpriteOpacityOverTime::OnEnable()
{
    // UpdateOpacity reads the last key, which an empty curve does not have.
    if (_opacityOverTime.IsEmpty())
        SetEnabled(false);
    else
        _routine = StartRoutine(UpdateOpacity());
}

void SpriteOpacityOverTime::OnDisable()
{
    _routine.Stop();
}

Routine SpriteOpacityOverTime::UpdateOpacity()
{
    const Ref<SpriteRenderer> sprite = RequireComponent<SpriteRenderer>();
    Color color = sprite->GetColor();
    // With a last key at 4 seconds and a ratio of 0.25, the sprite runs 1 second ahead of the
    // clock.
    const float offset = _startOffsetRatio * _opacityOverTime.Keys().back().Time;
    while (sprite) {
        color.a = _opacityOverTime.Evaluate(offset + Time::Now());
        sprite->SetColor(color);
        co_await Wait(UpdateInterval);
    }
}

}  // namespace library
