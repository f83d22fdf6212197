#pragma once

#include "battle/effects/effect_info.h"
#include "battle/effects/generic_effect.h"
#include "battle/fx/camera_shake_fx.h"
#include "battle/hits/hit_element.h"

#include <unordered_map>

namespace battle {

class UIHitPopup;

struct HitInfo;
struct HitResult;

/// Rewrites the next hit that an actor takes, and reacts to its outcome. On an attack, that is the attack's own hit.
///
/// It keeps no stack. Each application arms one handling before the hit and one after it; each tests the conditions
/// for itself, and is used up whatever the answer.
class HitModifierEffect final : public GenericEffect {
public:
    bool BeforeHit() const override { return true; }
    bool IsInstant() const override { return true; }

    float TriggerRate() const { return _triggerRate; }
    void SetTriggerRate(float rate) { _triggerRate = engine::Clamp01(rate); }

    float GetActualIntensity(BattleActor&, BattleActor*, int, float) override { return 1.0f; }
    float GetActualDuration(BattleActor&, BattleActor*, EffectState*, float) override { return -1.0f; }
    EffectState* OnApplyEffect(BattleActor& target, BattleActor* source, EffectState* state, float deltaIntensity,
                               engine::Vector3 forcePositionOrigin, engine::Vector3 forcePositionDirectionVector,
                               bool isStart) override;

    static void Describe(engine::TypeBuilder<HitModifierEffect>& type);

private:
    /// The handlings that wait on one actor.
    struct Armed {
        engine::Ref<BattleActor> Actor;
        int PreHits = 0;
        int PostHits = 0;
    };

    bool UseUp(BattleActor& actor, int Armed::*handlings);
    void Disarm(BattleActor& actor);
    void TargetStateChanged(BattleActor& sender);
    void PreHit(BattleActor& sender, HitInfo& hitInfo, engine::Vector3 damagePosition, BattleActor* source);
    void PostHit(BattleActor& sender, const HitResult& hitResult, engine::Vector3 damagePosition, BattleActor* source);

    bool Triggers(const BattleActor& target, engine::Vector3 damagePosition, const BattleActor* source,
                  std::int64_t handling) const;
    bool IsCoolingDown(const BattleActor* source) const;
    bool IsInHPRange(const BattleActor& target) const;
    bool ComesFromRequiredSide(const BattleActor& target, engine::Vector3 damagePosition) const;
    bool WinsChance(std::int64_t handling) const;
    void Rewrite(HitInfo& hitInfo) const;
    void DisplayCustomPopup(const BattleActor& target) const;

    float _cooldown = -1.0f;  // seconds, for each attacker
    float _triggerRate = 1.0f;
    engine::Vector2 _requireHPRange{0.0f, 1.0f};  // shares of the maximum, both ends included
    bool _requireFrontAttack = false;
    bool _requireBackAttack = false;
    bool _requireKill = false;      // leaves only the effects that come after the hit
    bool _requireCritical = false;  // deliberately does not hold back the rewrite
    bool _requireTargetFatigue = false;
    bool _ignoreBoss = false;
    MatchingEffectTags _requiredEffectTags;
    MatchingEffectTags _forbiddenEffectTags;

    int _modifierHitValueAdd = 0;
    float _modifierHitValueMult = 1.0f;
    int _modifierCriticalHitValueAdd = 0;
    float _modifierCriticalHitValueMult = 1.0f;
    float _modifierCriticalRateAdd = 0.0f;
    bool _useHitElement = false;  // only later handlers see it: the actor has read the element by then
    HitElement _modifierHitElement = HitElement::Melee;
    std::vector<EffectInfo> _sourceEffects;
    std::vector<EffectInfo> _targetEffects;
    MatchingEffectTags _removedEffectTags;

    bool _displayDefaultPopup = true;
    engine::Ref<UIHitPopup> _customPopup;
    std::string _customPopupText;
    int _customPopupFontSize = 40;
    CameraShakeFX _cameraShakeFX;

    std::vector<Armed> _armed;
    std::int64_t _preHitCount = 0;
    std::int64_t _postHitCount = 0;
    std::unordered_map<int, float> _lastestTriggerTime;  // by the attacker's instance id
};

}  // namespace battle
