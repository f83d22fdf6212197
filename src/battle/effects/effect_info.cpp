/*
 * Pairs an effect with an intensity and a duration, and asks the effect which of the two the
 * record may supply.
 */
#include "battle/effects/effect_info.h"

#include "battle/effects/effect.h"
#include "engine/data/type_builder.h"

namespace battle {

EffectInfo::EffectInfo(Effect* effect, float intensity, float duration)
    : _effect(effect), _intensity(intensity), _duration(duration)
{
}

void EffectInfo::Describe(engine::TypeBuilder<EffectInfo>& type)
{
    type.Field("_effect", &EffectInfo::_effect);
    type.Field("_intensity", &EffectInfo::_intensity);
    type.Field("_duration", &EffectInfo::_duration);
}

Effect* EffectInfo::GetEffect() const
{
    return _effect.Get();
}

bool EffectInfo::IsIntensitySelectable() const
{
    return _effect && _effect->Intensity() <= 0.0f;
}

bool EffectInfo::IsDurationSelectable() const
{
    // A NaN duration, as ControlEffect has, fails this comparison, so the record's duration does
    // not count there either.
    return _effect && _effect->Duration() <= 0.0f && !_effect->IsInstant();
}

}  // namespace battle
