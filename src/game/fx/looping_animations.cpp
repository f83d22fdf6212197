/*
 * Runs three endless motions. The reflection and the scale are computed from the global clock each
 * frame, relative to a transform value saved at creation, so objects with equal timings move in
 * step. The arrow instead leaves its motion to a tween that lives from enable to disable.
 */
#include "game/fx/looping_animations.h"

#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "library/extenders/vector_extenders.h"

namespace game {

using namespace engine;

void ReflectionAnimation::Describe(TypeBuilder<ReflectionAnimation>& type)
{
    type.Field("_endPosition", &ReflectionAnimation::_endPosition);
    type.Field("_duration", &ReflectionAnimation::_duration).Required();
    type.Field("_delay", &ReflectionAnimation::_delay).Required();
}

void ReflectionAnimation::OnCreate()
{
    _startPosition = GetTransform().LocalPosition();
}

void ReflectionAnimation::OnLateFrame()
{
    // Progress wraps at _delay, not at 1. With a duration of 2 and a delay of 3, it is 2.5 at 5
    // seconds and 0.5 at 7.
    const float progress = Repeat(Time::Now() / _duration, _delay);
    GetTransform().SetLocalPosition(LerpUnclamped(_startPosition, _endPosition, progress));
}

void ScaleYoyoAnimation::Describe(TypeBuilder<ScaleYoyoAnimation>& type)
{
    type.Field("_minScale", &ScaleYoyoAnimation::_minScale);
    type.Field("_maxScale", &ScaleYoyoAnimation::_maxScale);
    type.Field("_loopDuration", &ScaleYoyoAnimation::_loopDuration);
}

void ScaleYoyoAnimation::OnCreate()
{
    _startScale = GetTransform().LocalScale();
}

void ScaleYoyoAnimation::OnLateFrame()
{
    // A full cycle takes two durations. With the default values, the phase at 1.5 seconds is 0.5
    // and the factor 1.1.
    const float phase = PingPong(Time::Now() / _loopDuration, 1.0f);
    GetTransform().SetLocalScale(_startScale * Lerp(_minScale, _maxScale, phase));
}

void TileArrowAnimation::Describe(TypeBuilder<TileArrowAnimation>& type)
{
    type.Field("_maxY", &TileArrowAnimation::_maxY);
    type.Field("_minY", &TileArrowAnimation::_minY);
    type.Field("_duration", &TileArrowAnimation::_duration).Required();
}

void TileArrowAnimation::OnEnable()
{
    SetHeight(_minY);
    // The loop has no end of its own and its callback uses this object, so OnDisable has to kill
    // it.
    _tween = Tweens::Between(*this, _minY, _maxY, _duration, [this](float y) { SetHeight(y); })
                 .SetEase(Ease::InOutQuad)
                 .SetLoops(-1, LoopType::Yoyo);
}

void TileArrowAnimation::SetHeight(float y) const
{
    GetTransform().SetPosition(library::Vector3Extender::Y(GetTransform().Position(), y));
}

}  // namespace game
