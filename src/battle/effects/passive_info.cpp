/*
 * Lets callers read a passive asset and a bare effect in the same way, with the asset taking
 * precedence whenever it is set.
 */
#include "battle/effects/passive_info.h"

#include "battle/effects/passive.h"
#include "engine/data/type_builder.h"

namespace battle {

PassiveInfo::PassiveInfo(Passive& passive) : _passive(passive) {}

void PassiveInfo::Describe(engine::TypeBuilder<PassiveInfo>& type)
{
    type.Field("_passive", &PassiveInfo::_passive);
    type.Field("_level", &PassiveInfo::_level);
    type.Field("_effectInfo", &PassiveInfo::_effectInfo);
}

Passive* PassiveInfo::GetPassive() const
{
    return _passive.Get();
}

int PassiveInfo::MaxLevel() const
{
    return _passive ? _passive->MaxLevel() : 1;
}

void PassiveInfo::SetLevel(int level)
{
    _level = engine::Clamp(level, 1, MaxLevel());
}

bool PassiveInfo::IsEmpty() const
{
    return (!_passive || _passive->MaxLevel() == 0) && !_effectInfo.GetEffect();
}

EffectInfo PassiveInfo::GetEffectInfo() const
{
    // For a passive without levels this throws, because Level() is at least 1 and so exceeds its
    // MaxLevel() of 0.
    return _passive ? _passive->GetEffectInfo(Level()) : _effectInfo;
}

}  // namespace battle
