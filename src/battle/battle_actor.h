#pragma once

#include "battle/actions/action_step.h"
#include "battle/battle_actor_collision.h"
#include "battle/battle_actor_state.h"
#include "battle/battle_actor_stats.h"
#include "battle/hits/hit_result.h"
#include "battle/i_battle_actor_detection.h"
#include "battle/stats_modifiers.h"
#include "engine/scene/layers.h"
#include "library/pooling/pool_item.h"
#include "library/utils/get_or_add.h"

#include <string_view>
#include <vector>

namespace engine {
class CapsuleCollider;
class CharacterController;
}  // namespace engine

namespace library {
class DummyNavigator;
class Navigator;
}  // namespace library

namespace battle {

class BattleActorEffects;
class BattleActorFX;
class CharacterAnimation;
class EffectInfo;
class Passive;
struct HitInfo;

/// Makes a scene object a fighter. The object needs a collider; a stat sheet, an effect container and an inert
/// navigator are added when it has none.
///
/// An actor comes from the pool Spawning, registers with the Battle once its spawn animation is over, and unregisters
/// when it has died. Whoever hears PostKilled returns it to the pool.
class BattleActor final : public library::PoolItem {
public:
    class StatsChangerObject;
    class AllowControlObject;

    /// Whose a collider is.
    struct ColliderOwner {
        BattleActor* Actor = nullptr;
        /// It is the trigger capsule that is the same on every actor, and not the body.
        bool IsInvariant = false;
    };

    static constexpr float InvariantRadius = 0.3f;
    static constexpr std::string_view InvariantColliderName = "InvariantCollider";
    /// Stamina below this is exhausted.
    static constexpr float FatigueThreshold = 0.001f;
    /// The share of the stamina recovery by which a fatigued actor's recovery grows each second.
    static constexpr float FatigueRecoveryAcceleration = 0.2f;
    /// Seconds in which the player's hit claims a kill, and for which a felled enemy waits for one.
    static constexpr float LastHitTimeSpan = 0.25f;

    // The first argument of every event is this actor. A position is the damage position, and an actor after it is the
    // source or the killer, which may be null.

    /// The pool has taken the dead actor back.
    engine::Event<BattleActor&> Unspawned;
    engine::Event<BattleActor&> Unregistered;
    engine::Event<BattleActor&> StateChanged;
    /// A handler that reports a change on every raise never lets the raising end.
    engine::Event<BattleActor&> StatsChanged;
    /// A handler may rewrite the hit, but not its element.
    engine::Event<BattleActor&, HitInfo&, engine::Vector3, BattleActor*> PreHit;
    /// Raised inside the hit's stat-change scope, so before the death check.
    engine::Event<BattleActor&, const HitResult&, engine::Vector3, BattleActor*> PostHit;
    /// A handler that sets the flag calls the death off.
    engine::Event<BattleActor&, engine::Vector3, BattleActor*, bool&> PreKilled;
    engine::Event<BattleActor&, engine::Vector3, BattleActor*> PostKilled;
    /// With the previous step.
    engine::Event<BattleActor&, BattleAction&, ActionStep> ActionStepChanged;
    engine::Event<BattleActor&, engine::Vector3, BattleActor*> EffectResisted;

    /// The share of its health with which the next spawn completes; then it is 1 again.
    float NextSpawnHealthPercent = 1.0f;

    // Components and life cycle

    BattleActorStats& Stats() const { return _stats.Get(GetObject()); }
    BattleActorEffects& Effects() const;
    library::Navigator& GetNavigator() const;
    IBattleActorDetection& Detection() const { return _detection; }
    /// These two are null until the FX component has been enabled.
    BattleActorFX* GetBattleActorFX() const;
    CharacterAnimation* GetCharacterAnimation() const;
    /// Also takes the animation of the FX's object, and adds one there if need be.
    void SetBattleActorFX(BattleActorFX& fx);
    void SetCharacterAnimation(CharacterAnimation* animation);

    BattleActorState State() const { return _state; }
    void SetState(BattleActorState state);
    bool IsAlive() const { return _state != BattleActorState::Spawning && _state != BattleActorState::Dying; }
    /// The game time at which it was last enabled.
    float SpawnTime() const { return _spawnTime; }
    void SetSpawnTime(float time) { _spawnTime = time; }
    const std::string& ToString() const { return Name(); }

    // Vitals and control

    int HP() const { return _hp; }
    void SetHP(int value);
    /// Before modifiers.
    int MaxHP() const { return Stats().MaxHP(); }
    int BP() const { return _bp; }
    void SetBP(int value);
    float SP() const { return _sp; }
    /// Begins and ends fatigue. It is not clamped, but a rise is cut to the highest whole point that it reaches.
    void SetSP(float value);
    void RestoreSP();
    bool IsFatigued() const { return _isFatigued; }
    void SetStaminaRegenDelayTriggerTime();
    /// These two advance by the frame time; a living actor calls them in each frame.
    void UpdateStamina();
    void UpdateBarrierPoints();

    /// `const auto scope = actor.StatsChanger();` gathers the changes until the scope ends.
    StatsChangerObject StatsChanger();
    /// Clamps the vitals, hands the stats to the navigator, raises StatsChanged and, unless `endingExecution`, checks
    /// for death. Inside a stat-change scope all that waits for its end.
    void RaiseStatsChanged(bool endingExecution = false);
    /// `const auto scope = actor.AllowControl();` lets a disabled or controlled actor take orders.
    AllowControlObject AllowControl();
    bool IsControllable() const;
    bool IsInteracting() const { return _isInteracting; }
    void SetIsInteracting(bool isInteracting) { _isInteracting = isInteracting; }
    /// 0 when the object is on none of the character layers.
    BattleActorCollision Collision() const;
    void SetCollision(BattleActorCollision collision);

    // Hits and death

    /// Resolves a hit on this actor. A refused hit gives the empty result.
    HitResult ApplyHit(HitInfo hitInfo, engine::Vector3 damagePosition, BattleActor* source);
    /// A hit from the source's position, with no accuracy, that is critical whenever it may be.
    HitResult ApplyHit(int hitValue, int criticalHitValue, HitElement hitElement, float forceRate, BattleActor* source,
                       bool displayHit);
    /// A hit and its effects as one batch of changes. Only a `source` that is an actor can be credited with a kill.
    static void ApplyHit(const HitInfo& hitInfo, BattleActor& target, engine::Object* source,
                         const std::vector<EffectInfo>& attackEffects, engine::Vector3 damagePosition,
                         engine::Vector3 forcePositionDirectionVector);

    bool ShouldBeDead() const { return _hp == 0 && !Stats().IsImmortal(); }
    void CheckDeath();
    /// Turns Dying and unregisters at once, without a death. For an object that another component returns to the pool.
    void LeaveBattle();
    /// Leaves the battle and returns to the pool.
    void ForceUnspawn();

    // Movement

    bool CanWalk() const;
    bool CanLookAt() const;
    /// An actor that may not walk turns instead. False when it may do neither.
    bool MoveTo(engine::Vector3 position, bool usesPathfinding);
    bool MoveTo(engine::Transform& target, bool usesPathfinding);
    bool LookAt(engine::Vector3 targetPosition, bool autoStop);
    bool LookAt(engine::Transform& target, bool autoStop);
    void Stop(bool interruptAction);
    float MovementSpeedMultiplier() const { return _movementSpeedMultiplier; }
    /// Within 0 to 1.
    void SetMovementSpeedMultiplier(float multiplier);
    float AmphibianIntensity() const { return _amphibianIntensity; }
    /// The higher it is, the less slow ground costs in the actor's paths.
    void SetAmphibianIntensity(float intensity);
    bool IsWithinArenaBounds() const { return true; }

    // Geometry on the ground plane. Unless the radius is ignored, a distance is between the bodies' edges.

    float DistanceXZTo(engine::Vector3 position, bool ignoreRadius) const;
    float DistanceXZTo(const engine::Transform& position, bool ignoreRadius) const;
    float DistanceXZTo(const BattleActor& otherCharacter, bool ignoreRadius) const;
    float SqrDistanceXZTo(engine::Vector3 position) const;
    float SqrDistanceXZTo(const BattleActor& otherCharacter) const;
    /// From the facing, in degrees from 0 to 180.
    float AngleXZTo(engine::Vector3 position) const;
    float AngleXZTo(const BattleActor& otherCharacter) const;
    bool IsFacing(const BattleActor& otherCharacter) const;
    /// Sweeps a sphere one unit above the line to `position`.
    bool IsLineOfSightBlockedByObstacle(engine::Vector3 position, engine::LayerMask layerMask, float radius) const;

    // Actions

    BattleAction* CurrentAction() const;
    /// Ends the previous one.
    void SetCurrentAction(BattleAction* action);
    bool HasCurrentAction() const { return static_cast<bool>(_currentAction); }
    BattleActor* TargetCharacter() const;
    bool IsAiming() const;
    bool IsPreExecutingAction() const;
    bool IsExecutingAction() const;
    bool IsExecutingOrRecoveringAction() const;
    bool IsCasting() const { return _isCasting; }
    void SetIsCasting(bool isCasting) { _isCasting = isCasting; }
    /// Infinity while an action executes, and minus infinity before the first.
    float LatestActionExecutionEndTime() const { return _latestActionExecutionEndTime; }

    // None of the gates tests a maximum range.
    bool CanUseAction() const;
    bool CanExecuteAction(BattleActionSlot& actionSlot) const;
    bool CanExecuteAction(BattleActionSlot& actionSlot, engine::Vector3 targetPosition) const;
    bool CanExecuteAction(BattleActionSlot& actionSlot, BattleActor& target) const;
    bool CanExecuteActionOn(const BattleActor& character) const;
    bool CanAttack(const BattleActor& character, bool ignoreControlled = false) const;

    // A request that the current action absorbs, because it cannot be replaced, also answers true.
    bool ExecuteAction(BattleActionSlot& actionSlot);
    bool ExecuteAction(BattleActionSlot& actionSlot, BattleActor& character);
    bool ExecuteAction(BattleActionSlot& actionSlot, engine::Vector3 position);
    bool AimAbility(BattleActionSlot& actionSlot, engine::Vector3 position, bool cancelling);
    /// Runs the first slot. True means that it was tried, not that it runs.
    bool Attack(BattleActor& character);
    bool StopAiming();
    /// False when the actor resists. An executing action drops into its recovery and stays current.
    bool InterruptAction(bool force);
    void SelfInterruptAction();
    /// Makes way for the slot's action, and says whether the current one allows that.
    bool TryReplaceCurrentAction(BattleActionSlot& actionSlot);
    /// An action calls this after each change of its step, before it reacts to the change itself.
    void RaiseActionStepChanged(BattleAction& action, ActionStep previousStep);
    void DecreaseCooldown(float duration);
    /// 0 for a passive that the stat sheet lacks.
    int GetPassiveLevel(const Passive& passive) const;

    // Teams

    bool IsHostileToPlayer() const { return Stats().Team == BattleActorTeam::Enemy; }
    bool IsEnemyOf(const BattleActor& otherCharacter) const;
    bool IsAllyOf(const BattleActor& otherCharacter, bool includeSelf = true) const;
    static bool IsPlayer(const BattleActor* character);
    bool CanTarget(const BattleActor& character, bool ignoreControlled = false) const;
    /// `const auto [actor, isInvariant] = BattleActor::From(collider);` gives null for a collider of no actor.
    static ColliderOwner From(const engine::Collider& collider);

    static void Describe(engine::TypeBuilder<BattleActor>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class Batch : std::uint8_t { Closed, Changed, Unchanged };
    enum class Allowance : std::uint8_t { None, Open, Once };

    struct HitRecord {
        float Time = -engine::Infinity;
        engine::Vector3 Position = engine::Vectors::Zero;
    };

    struct IncomingHit;
    struct HitRoll;

    void CreateInvariantCollider();
    void SetCollidersEnabled(bool enabled);
    void UpdateSpawnState();
    void UpdateCasting();

    void BeginFatigue();
    void EndFatigue();
    void UpdateUnstucking();

    bool AcceptsHit(HitElement element, const BattleActor* source) const;
    HitRoll RollHit(const IncomingHit& hit);
    bool RollDodge(const IncomingHit& hit);
    bool BlocksHitFrom(engine::Vector3 damagePosition) const;
    void RecordHit(const IncomingHit& hit);
    int ReduceHit(const IncomingHit& hit, const HitRoll& roll, float share) const;
    HitResult TakeHit(const IncomingHit& hit, const HitRoll& roll, int hitTotal, int brokenBarrier);
    bool LoseStamina(const IncomingHit& hit, const HitRoll& roll);
    void RaisePostHit(const HitResult& hitResult, const IncomingHit& hit);

    void DieByPlayer();
    void UpdatePredeath();
    void UpdateDeathState();
    void Unregister();

    template <class Target>
    bool OrderMove(Target& target, bool usesPathfinding);
    template <class Target>
    bool OrderLook(Target& target, bool autoStop);
    void UpdateMoveSpeed();
    void NavigationUnstucking(library::Navigator& sender);

    bool IsAtStep(ActionStep step) const;
    template <class Gate, class Target>
    bool Execute(BattleActionSlot& actionSlot, Gate canExecute, Target target);
    void PayForExecution(float spCost);

    library::GetOrAdd<BattleActorStats> _stats;
    library::GetOrAdd<BattleActorEffects> _effects;
    library::GetOrAdd<library::Navigator, library::DummyNavigator> _navigator;
    mutable IBattleActorDetection::Default _detection{*this};
    engine::Ref<BattleActorFX> _battleActorFX;
    engine::Ref<CharacterAnimation> _characterAnimation;
    engine::Ref<engine::CharacterController> _characterController;
    engine::Ref<engine::Collider> _characterCollider;
    engine::Ref<engine::CapsuleCollider> _invariantCollider;

    BattleActorState _state = BattleActorState::Spawning;
    BattleActorState _previousState = BattleActorState::Spawning;
    Batch _changingStats = Batch::Closed;
    Allowance _controlAllowed = Allowance::None;
    float _spawnTime = -engine::Infinity;

    int _hp = 0;
    int _bp = 0;
    float _sp = 0.0f;
    float _barrierRegenUpdateTimeLeft = -engine::Infinity;  // infinity while the barrier is full
    float _latestStaminaRegenDelayTriggerTime = -engine::Infinity;
    float _staminaRecoveringSpeed = 0.0f;
    StatsModifiers _fatigueStatsModifiers;
    bool _isFatigued = false;
    bool _isInteracting = false;

    HitRecord _latestHit;
    HitRecord _latestHitByPlayer;
    engine::Ref<BattleActor> _latestHitDamageSource;
    std::vector<float> _dodgedHitTimes;     // oldest first
    float _preDeathTimeLeft = engine::NaN;  // NaN while it does not run
    bool _isDeathPending = false;           // the death's events are still to be raised

    float _amphibianIntensity = 0.0f;
    float _movementSpeedMultiplier = 1.0f;

    engine::Ref<BattleAction> _currentAction;
    float _latestActionExecutionEndTime = 0.0f;
    bool _isCasting = false;
};

/// Gathers an actor's stat changes and has it react once, as the outermost scope closes. Inner scopes do nothing.
class [[nodiscard]] BattleActor::StatsChangerObject {
public:
    explicit StatsChangerObject(BattleActor& character);
    StatsChangerObject(StatsChangerObject&& other) noexcept;
    StatsChangerObject& operator=(StatsChangerObject&&) = delete;
    /// Closing runs handlers, so it may throw. While another error unwinds, it logs its own instead.
    ~StatsChangerObject() noexcept(false);

    /// `actor.StatsChanger().Optional()` reacts only if a change is reported inside.
    StatsChangerObject Optional() &&;
    /// Closes the scope early.
    void Dispose();

private:
    engine::Ref<BattleActor> _character;  // unset in an inner or a closed scope
    int _errorsAtOpening = 0;
};

/// Lets an actor be moved, stopped and ordered to attack although its status flags would hold it.
///
/// These scopes deliberately do not nest: closing any of them ends the allowance.
class [[nodiscard]] BattleActor::AllowControlObject {
public:
    explicit AllowControlObject(BattleActor& battleActor);
    AllowControlObject(AllowControlObject&& other) noexcept;
    AllowControlObject& operator=(AllowControlObject&&) = delete;
    ~AllowControlObject() { Dispose(); }

    /// `actor.AllowControl().Once()` also ends with the actor's next change of state.
    AllowControlObject Once() &&;
    /// Closes the scope early.
    void Dispose();

private:
    engine::Ref<BattleActor> _battleActor;
};

}  // namespace battle
