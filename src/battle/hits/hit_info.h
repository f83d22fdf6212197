#pragma once

#include "battle/effects/effect_info.h"
#include "battle/hits/hit_element.h"

#include <memory>
#include <vector>

namespace battle {

class BattleActor;

/// What one hit carries. Projectiles hand it to their damage volumes, which rewrite it for each target.
struct HitInfo {
    battle::HitElement HitElement = battle::HitElement::Melee;
    int HitValue = 0;
    int CriticalHitValue = 0;  ///< What a critical hit adds to HitValue.
    float CriticalHitRate = 0.0f;
    float Accuracy = 0.0f;   ///< Taken off the target's chance to dodge.
    float ForceRate = 0.0f;  ///< Over the target's toughness, this decides its loss of stamina.
    bool DisplayHit = false;
    std::shared_ptr<const std::vector<EffectInfo>> AdditionalEffects = nullptr;

    /// The basic attack of `character`, by its stats as they are now.
    static HitInfo From(const BattleActor& character);

    /// Whether there is anything to deal or restore.
    bool CanInflictHit() const { return HitValue >= 1 || (CriticalHitRate > 0.0f && CriticalHitValue > 0); }
};

}  // namespace battle
