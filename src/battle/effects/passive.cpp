/*
 * Looks up what a passive offers at a given level, from its list of level entries.
 */
#include "battle/effects/passive.h"

#include "engine/data/type_builder.h"
#include "engine/rendering/sprite.h"
#include "library/extenders/string_extender.h"

namespace battle {

void Passive::Describe(engine::TypeBuilder<Passive>& type)
{
    type.Field("_icon", &Passive::_icon);
    type.Field("_levelInfos", &Passive::_levelInfos);
}

engine::Sprite* Passive::Icon() const
{
    return _icon.Get();
}

std::string Passive::Name() const
{
    return library::ToTitle(Asset::Name());
}

EffectInfo Passive::GetEffectInfo(int level) const
{
    // Keeps the index below in range. A passive with no entries fails at every level, since
    // MaxLevel() is then 0.
    if (level < 1 || level > MaxLevel())
        engine::Fail("The passive '{}' has no level {}: its highest is {}", Asset::Name(), level, MaxLevel());
    const LevelInfo& info = engine::At(_levelInfos, level - 1);
    return {info.GetEffect(), info.Intensity(), info.Duration()};
}

}  // namespace battle
