#pragma once

#include "battle/actions/ability_action_base.h"
#include "battle/animations/character_animation.h"
#include "battle/effects/effect_info.h"
#include "battle/stats_modifiers.h"

#include <memory>

namespace battle {

class HitFX;
struct HitInfo;
class Movement;
class ProjectileGroup;

/// An ability that gives its source effects and stat modifiers, may move it, and fires volleys one after another. All
/// volleys of an execution carry one hit record.
class AbilityAction final : public AbilityActionBase {
public:
    /// One volley: its animation, its FX and what it fires.
    class ProjectileSpawn {
    public:
        /// How many volleys the entry stands for. The ability splits it up as it is created.
        int Count() const { return _count; }
        /// In seconds; below 0 it is as long as the ability's movement.
        float AnimationDuration() const { return _animationDuration; }
        /// The seconds from the shots to the next volley, or to the end.
        float Delay() const { return _delay; }
        const std::vector<std::shared_ptr<ProjectileGroup>>& ProjectileGroups() const { return _projectileGroups; }
        CharacterActionAnimation ActionAnimation() const { return _actionAnimation; }
        CharacterAnimation::ActionLayer ActionAnimationLayer() const { return _actionAnimationLayer; }
        /// The animation's variant, from 1. Below 1 the volley's place in the list chooses it.
        int AnimationComboIndex() const { return _animationComboIndex; }
        void SetAnimationComboIndex(int index) { _animationComboIndex = index; }
        engine::Ref<HitFX> AttackFX() const { return _attackFX; }
        /// The FX starts with the animation, and not with the shots.
        bool AttackFXSpawnDuringAnimation() const { return _attackFXSpawnDuringAnimation; }

        /// Takes one volley out of this entry's count. It shares the groups, and deliberately has no combo index.
        ProjectileSpawn SplitOff();

        static void Describe(engine::TypeBuilder<ProjectileSpawn>& type);

    private:
        int _count = 1;
        float _animationDuration = 0.0f;
        float _delay = 0.0f;
        std::vector<std::shared_ptr<ProjectileGroup>> _projectileGroups;
        CharacterActionAnimation _actionAnimation = CharacterActionAnimation::Light;
        CharacterAnimation::ActionLayer _actionAnimationLayer = CharacterAnimation::ActionLayer::Base;
        int _animationComboIndex = 0;
        engine::Ref<HitFX> _attackFX;
        bool _attackFXSpawnDuringAnimation = false;
    };

    bool BreakStealth() const { return _breakStealth; }
    /// In firing order; once the ability has been created, one entry for each volley.
    std::span<ProjectileSpawn> Spawns() { return _spawns; }

    ActionMovementConstraint MovementConstraint() const override { return _movementConstraint; }
    float RecoveringDuration() const override { return _recoveringDuration; }
    ActionSelfInterruptionMode SelfInterruptionMode() const override { return _interruptionMode; }
    std::uint32_t ExecutionEffectTagsMask() const override { return _selfEffectTags.Mask(); }
    const StatsModifiers* GetStatsModifiers() const override { return _statsModifiers ? &*_statsModifiers : nullptr; }
    /// Only the first group of the first volley counts.
    float EvaluateReachTargetTime(bool skipProjectileMoveDuration) const override;

    static void Describe(engine::TypeBuilder<AbilityAction>& type);

protected:
    void UpdateAimingStep() override;
    void UpdatePreExecutingStep() override;
    void OnActionStepChanged(ActionStep previousStep) override;
    void OnCreate() override;

private:
    enum class EffectTiming { BeforeHit, AfterHit };

    void Preload(const ProjectileSpawn& spawn) const;
    float TargetDistance() const;
    float AnimationDurationOf(const ProjectileSpawn& spawn, float targetDistance) const;

    void Hold();
    void ShowHoldWeapon();
    void HideHoldWeapon();
    void ApplyModifiers();
    void CancelModifiers();

    void RunExecutingCoroutine();
    static engine::Routine ExecutingCoroutine(engine::Ref<AbilityAction> ability);
    void AddSelfEffects(EffectTiming timing) const;
    engine::RoutineHandle StartMovement();
    void BeginVolley(int index, float duration);
    void FireVolley(int index, const HitInfo& hitInfo);

    std::vector<EffectInfo> _selfEffects;
    MatchingEffectTags _selfEffectTags;
    ActionMovementConstraint _movementConstraint = ActionMovementConstraint::All;
    ActionSelfInterruptionMode _interruptionMode = ActionSelfInterruptionMode::None;
    bool _breakStealth = true;
    bool _projectileWaitForAnimation = true;
    float _recoveringDuration = 1.0f;
    std::optional<StatsModifiers> _statsModifiers;
    std::shared_ptr<Movement> _movement;
    std::vector<ProjectileSpawn> _spawns;
    engine::Ref<engine::SceneObject> _holdWeaponFXOriginal;  // shown at the projectile anchor until a volley leaves

    engine::Ref<engine::SceneObject> _holdWeaponFX;
    engine::Ref<BattleActor> _modifiedActor;  // set while the bundle is on
    engine::RoutineHandle _executingCoroutine;
};

}  // namespace battle
