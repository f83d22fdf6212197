#pragma once

#include "battle/effects/effect.h"

#include <memory>

namespace battle {

struct MaterialOverrideFX;

/// An effect that shows on its carrier, and the base of the general-purpose kinds. By itself it is purely visual.
///
/// Every change is counted or summed, so overlapping effects unwind in any order.
class GenericEffect : public Effect {
public:
    HitFX* OnAddFX(BattleActor& target, BattleActor* source) final;
    void OnRemoveFX(HitFX* hitFX, BattleActor& target, BattleActor* source) final;

    static void Describe(engine::TypeBuilder<GenericEffect>& type);

private:
    bool HasMaterialOverride() const;
    /// Nothing but the hurt reaction, that is.
    bool ShowsNothing();
    void SetShown(BattleActor& target, bool isShown) const;

    float _altitudeAdd = 0.0f;
    bool _headDown = false;
    bool _playHurt = false;
    bool _invisibility = false;
    bool _visibilityBlink = false;
    engine::Ref<HitFX> _hitFX;      // plays while the effect lasts
    engine::Ref<HitFX> _fadeOutFX;  // plays once when it ends
    std::shared_ptr<MaterialOverrideFX> _materialOverride;

    std::optional<bool> _noFX;
};

}  // namespace battle
