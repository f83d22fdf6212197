#pragma once

#include "battle/effects/effect_info.h"

namespace battle {

class Passive;

/// How a character holds a passive: a Passive at a level, or a bare effect that acts as a passive of one level.
class PassiveInfo {
public:
    PassiveInfo() = default;
    explicit PassiveInfo(Passive& passive);
    explicit PassiveInfo(const EffectInfo& effectInfo) : _effectInfo(effectInfo) {}

    /// None for a bare effect.
    Passive* GetPassive() const;
    int MaxLevel() const;
    int Level() const { return _level < 1 ? 1 : _level; }
    /// Clamps to the levels that there are.
    void SetLevel(int level);
    bool IsEmpty() const;
    EffectInfo GetEffectInfo() const;

    static void Describe(engine::TypeBuilder<PassiveInfo>& type);

private:
    engine::Ref<Passive> _passive;
    int _level = 1;
    EffectInfo _effectInfo;
};

}  // namespace battle
