#pragma once

#include "battle/effects/effect_info.h"
#include "engine/data/asset.h"

#include <vector>

namespace engine {
class Sprite;
}

namespace battle {

/// A permanent effect of a character that comes in levels, counted from 1.
class Passive final : public engine::Asset {
public:
    engine::Sprite* Icon() const;
    /// The asset's name in words.
    std::string Name() const;
    int MaxLevel() const { return static_cast<int>(_levelInfos.size()); }
    /// Throws for a level that the passive does not have.
    EffectInfo GetEffectInfo(int level) const;

    static void Describe(engine::TypeBuilder<Passive>& type);

private:
    using LevelInfo = EffectInfo;

    engine::Ref<engine::Sprite> _icon;
    std::vector<LevelInfo> _levelInfos;
};

}  // namespace battle
