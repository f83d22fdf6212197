/*
 * Takes an actor through its life: creation, spawning from the pool, the work of each frame, and
 * destruction. OnCreate sets up what lasts as long as the object, above all the table that leads
 * from a collider back to its actor, while OnEnable resets what belongs to one spawn. OnFrame then
 * drives the state: UpdateSpawnState waits for the spawn animation, fills the vitals, registers
 * with the Battle and turns the actor Waiting. The table entries stay until OnDestroy, so From
 * also finds actors that lie in the pool.
 */
#include "battle/battle_actor.h"

#include "battle/actions/battle_action.h"
#include "battle/animations/character_animation.h"
#include "battle/battle.h"
#include "battle/battle_actor_effects.h"
#include "battle/battle_host.h"
#include "battle/fx/battle_actor_fx.h"
#include "battle/layer.h"
#include "engine/core/error.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "library/navigation/dummy_navigator.h"

#include <algorithm>
#include <unordered_map>

namespace battle {

using namespace engine;
using library::NavigatorSize;

namespace {

constexpr float PlayerSmoothRotationTime = 0.05f;  // seconds
constexpr float SmoothRotationTime = 0.1f;
constexpr float InvariantHeight = 2.0f;
/// Each remembered dodge takes 0.1 off the next one's chance, so the memory stays shorter than this.
constexpr std::size_t DodgeMemoryCapacity = 16;

struct ColliderEntry {
    Ref<BattleActor> Actor;
    bool IsInvariant;
};

/// By the collider's instance id.
std::unordered_map<int, ColliderEntry>& ColliderGameCharacters()
{
    return PerEngine<std::unordered_map<int, ColliderEntry>>();
}

// Huge actors share the Large navigator size. A value outside the enum fails instead of picking a
// default.
NavigatorSize NavigatorSizeOf(GameCharacterSize size)
{
    switch (size) {
    case GameCharacterSize::Small: return NavigatorSize::Small;
    case GameCharacterSize::Medium: return NavigatorSize::Medium;
    case GameCharacterSize::Large:
    case GameCharacterSize::Huge: return NavigatorSize::Large;
    }
    FailOutOfRange("character size", size);
}

}  // namespace

void BattleActor::Describe(TypeBuilder<BattleActor>& type)
{
    type.Base<PoolItem>();
    type.Expects<Collider>();
    type.Requires<BattleActorStats>();
    type.Field("NextSpawnHealthPercent", &BattleActor::NextSpawnHealthPercent);
}

BattleActorEffects& BattleActor::Effects() const
{
    return _effects.Get(GetObject());
}

library::Navigator& BattleActor::GetNavigator() const
{
    return _navigator.Get(GetObject());
}

BattleActorFX* BattleActor::GetBattleActorFX() const
{
    return _battleActorFX.Get();
}

CharacterAnimation* BattleActor::GetCharacterAnimation() const
{
    return _characterAnimation.Get();
}

void BattleActor::SetBattleActorFX(BattleActorFX& fx)
{
    _battleActorFX = fx;
    CharacterAnimation* animation = fx.GetComponent<CharacterAnimation>();
    _characterAnimation = animation ? *animation : fx.GetObject().AddComponent<CharacterAnimation>();
}

void BattleActor::SetCharacterAnimation(CharacterAnimation* animation)
{
    _characterAnimation = animation;
}

BattleActor::ColliderOwner BattleActor::From(const Collider& collider)
{
    const auto& table = ColliderGameCharacters();
    const auto found = table.find(collider.InstanceId());
    if (found == table.end())
        return {};
    return {found->second.Actor.Get(), found->second.IsInvariant};
}

void BattleActor::SetState(BattleActorState state)
{
    // A new actor already starts as Spawning, so its first OnEnable raises nothing here, whereas
    // one reused after Dying does raise StateChanged.
    if (state == _state)
        return;
    _previousState = _state;
    _state = state;
    // Ends a one-time allowance before the event, so handlers already find it closed.
    if (_controlAllowed == Allowance::Once)
        _controlAllowed = Allowance::None;

    StateChanged.Raise(*this);
    if (_previousState == BattleActorState::Spawning)
        UpdateUnstucking();
}

void BattleActor::OnCreate()
{
    _characterController = GetComponent<CharacterController>();
    if (_characterController)
        _characterController->SetEnabled(false);
    _characterCollider = RequireComponent<Collider>();
    ColliderGameCharacters()[_characterCollider.InstanceId()] = {*this, false};
    CreateInvariantCollider();
    _dodgedHitTimes.reserve(DodgeMemoryCapacity);

    if (!GetComponentInChildren<BattleActorFX>(Search::IncludeInactive))
        SceneObject::Create("Dummy", &GetTransform()).AddComponent<BattleActorFX>();
}

void BattleActor::CreateInvariantCollider()
{
    // A copy of a living actor comes with that actor's, which nothing would ever switch off.
    if (Transform* copied = GetTransform().Find(InvariantColliderName))
        Destroy(copied->GetObject());

    SceneObject& holder = SceneObject::Create(std::string(InvariantColliderName), &GetTransform());
    holder.SetActive(false);  // so that it never meets the physics world half made
    holder.SetLayer(Layer::CharacterHitEffectTrigger());

    Rigidbody& body = holder.AddComponent<Rigidbody>();
    body.SetConstraints(RigidbodyConstraints::FreezeAll);
    body.SetUseGravity(false);
    // Together with the frozen axes, this keeps physics from pushing the capsule; as a child it
    // follows the actor's transform.
    body.SetKinematic(true);

    CapsuleCollider& capsule = holder.AddComponent<CapsuleCollider>();
    // Stays off although the holder is activated below; SetCollidersEnabled switches it on when
    // the spawn completes.
    capsule.SetEnabled(false);
    capsule.SetHeight(InvariantHeight);
    // The centre lies at 2.0 / 2 = 1.0, so the capsule reaches from the actor's origin up to 2.0.
    capsule.SetCenter(Vectors::Up * (InvariantHeight / 2.0f));
    capsule.SetRadius(InvariantRadius);
    capsule.SetTrigger(true);
    _invariantCollider = capsule;
    ColliderGameCharacters()[capsule.InstanceId()] = {*this, true};

    holder.SetActive(true);
}

void BattleActor::SetCollidersEnabled(bool enabled)
{
    if (_characterController)
        _characterController->SetEnabled(enabled);
    if (_invariantCollider)
        _invariantCollider->SetEnabled(enabled);
}

void BattleActor::OnEnable()
{
    // Provisional until UpdateSpawnState sets the real health: at 0, ShouldBeDead could already
    // answer true for an actor that is still spawning.
    _hp = 1;
    _bp = 0;
    _spawnTime = Time::Now();
    _preDeathTimeLeft = NaN;
    _isDeathPending = false;
    _latestHitDamageSource.Reset();
    _latestHit = {};
    _latestHitByPlayer = {};
    _latestStaminaRegenDelayTriggerTime = -Infinity;
    _latestActionExecutionEndTime = -Infinity;
    SetState(BattleActorState::Spawning);

    // The fatigue bundle goes with the reset of all modifiers, so it must not be cancelled as well.
    _isFatigued = false;
    RestoreSP();
}

void BattleActor::OnFirstFrame()
{
    library::Navigator& navigator = GetNavigator();
    navigator.SetSize(NavigatorSizeOf(Stats().AgentRadiusType()));
    navigator.SetSmoothRotationTime(IsPlayer(this) ? PlayerSmoothRotationTime : SmoothRotationTime);
    navigator.Unstucking.Add(*this, &BattleActor::NavigationUnstucking);
}

void BattleActor::OnFrame()
{
    UpdatePredeath();

    switch (_state) {
    case BattleActorState::Spawning: UpdateSpawnState(); break;
    case BattleActorState::Waiting: break;
    case BattleActorState::Moving:
    case BattleActorState::LookingAt:
        // The navigator is polled: the order counts as finished in the first frame in which it no
        // longer updates the move.
        if (!GetNavigator().IsUpdatingMove())
            SetState(BattleActorState::Waiting);
        break;
    case BattleActorState::Dying: UpdateDeathState(); break;
    }

    UpdateCasting();
    if (IsAlive()) {
        UpdateStamina();
        UpdateBarrierPoints();
    }
}

void BattleActor::UpdateSpawnState()
{
    // Tried again in each frame until the animation is over. Without an animation component the
    // spawn completes at once.
    if (_characterAnimation && _characterAnimation->IsPlayingSpawn())
        return;

    // Passives and the PSF go first, so whatever they change in the maximum values counts when the
    // vitals are filled.
    Effects().ApplyPassive();
    Detection().Initialize();

    Battle& battle = Battle::Instance();
    BattleActorStats& stats = Stats();
    if (!IsPlayer(this) && battle.PSF() > 0.0f)
        stats.PSF = battle.PSF();
    {
        const auto scope = StatsChanger();
        // At 0.5 of 101 this rounds 50.5 up to 51, and at 0 the lower bound gives 1, so the actor
        // does not spawn dead.
        SetHP(std::max(1, CeilToInt(NextSpawnHealthPercent * static_cast<float>(stats.ActualMaxHP()))));
        SetBP(stats.ActualMaxBP());
        RestoreSP();
    }
    NextSpawnHealthPercent = 1.0f;

    SetCollidersEnabled(true);
    // Handlers of ActorRegistered meet an actor with filled vitals and enabled colliders that is
    // still Spawning, so IsAlive is false for them.
    battle.RegisterActor(*this);
    SetState(BattleActorState::Waiting);
}

void BattleActor::UpdateCasting()
{
    BattleAction* action = CurrentAction();
    const bool canCast = action && action->RequireCast() && !IsExecutingOrRecoveringAction() &&
                         !GetNavigator().IsMoving() && !Stats().IsDisabled() &&
                         CanExecuteAction(*action, action->TargetPosition());
    // Only the start of a cast needs a clear line.
    _isCasting = canCast && (_isCasting || !action->IsLineOfSightBlockedByObstacle());
}

void BattleActor::OnDisable()
{
    if (BattleHost::Quitted())
        return;

    // Dying means a regular return to the pool. In another state the actor was switched off in
    // mid-life, so its action has to be ended here.
    if (_state == BattleActorState::Dying)
        Unspawned.Raise(*this);
    else
        SetCurrentAction(nullptr);
    // OnEnable does not reset this, so it is done here for the next spawn.
    _movementSpeedMultiplier = 1.0f;
}

void BattleActor::OnDestroy()
{
    PoolItem::OnDestroy();
    // Done before unregistering, so From no longer returns this actor to handlers of
    // ActorUnregistered.
    ColliderGameCharacters().erase(_characterCollider.InstanceId());
    ColliderGameCharacters().erase(_invariantCollider.InstanceId());

    _state = BattleActorState::Dying;  // deliberately without StateChanged
    if (Battle::HasInstance())
        Battle::Instance().UnregisterActor(*this);
}

}  // namespace battle
