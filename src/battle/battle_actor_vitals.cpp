/*
 * Keeps HP, BP and SP, refills the last two over time, and carries stat changes on to navigation,
 * collision and listeners. SetHP() and SetBP() end in RaiseStatsChanged(), which runs a full pass,
 * or just leaves a mark while a StatsChangerObject is open; the pass then runs as that scope
 * closes. SetSP() starts and ends fatigue, which applies and cancels modifiers and so comes back
 * to the same pass.
 */
#include "battle/battle.h"
#include "battle/battle_actor.h"
#include "battle/layer.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "library/navigation/navigator.h"

#include <algorithm>
#include <exception>

namespace battle {

using namespace engine;

namespace {

// The player leaves fatigue at this many SP, while others need their full maximum.
constexpr float PlayerFatigueRecoveryLevel = 1.0f;
/// A barrier refills in this many ticks. Whole points only, so one of fewer points never does.
constexpr float BarrierRegenTicks = 5.0f;
constexpr float BarrierRegenInterval = 1.0f;  // seconds

struct CollisionLayer {
    BattleActorCollision Collision;
    int (*Layer)();
};

// Read in both directions, by LayerOf() and by Collision(), so an entry needs a layer of its own
// to be told apart.
constexpr CollisionLayer CollisionLayers[] = {
    {BattleActorCollision::Default, Layer::CharacterPhysicDefault},
    {BattleActorCollision::PassCharacter, Layer::CharacterPhysicPassCharacter},
    {BattleActorCollision::PassPitObstacle, Layer::CharacterPhysicPassPitObstacle},
    {BattleActorCollision::PassCharacterPitObstacle, Layer::CharacterPhysicPassCharacterPitObstacle},
    {BattleActorCollision::PassLowObstacle, Layer::CharacterPhysicPassLowObstacle},
    {BattleActorCollision::PassAll, Layer::CharacterPhysicPassAll},
};

int LayerOf(BattleActorCollision collision)
{
    for (const CollisionLayer& entry : CollisionLayers) {
        if (entry.Collision == collision)
            return entry.Layer();
    }
    // The combinations without a layer of their own deliberately pass everything.
    return Layer::CharacterPhysicPassAll();
}

BattleActorCollision CollisionOf(const BattleActorStats& stats)
{
    // The values work as masks: starting from Default, each ability can only clear bits. Several
    // abilities combine by AND, in whatever order.
    int bits = static_cast<int>(BattleActorCollision::Default);
    if (stats.IsPassingCharacter())
        bits &= static_cast<int>(BattleActorCollision::PassCharacter);
    if (stats.IsFlying())
        bits &= static_cast<int>(BattleActorCollision::PassPitObstacle);
    if (stats.IsPassingLowObstacle())
        bits &= static_cast<int>(BattleActorCollision::PassLowObstacle);
    return static_cast<BattleActorCollision>(bits);
}

StatsModifiers FatigueOf(BattleActorTeam team)
{
    if (team == BattleActorTeam::Player)
        return {.CriticalRateAdd = -1.0f, .MovementSpeedAddP = -0.15f};
    return {.AttackSpeedAddP = -0.3f,
            .CastSpeedAdd = -0.3f,
            .DodgeRateAdd = -1.0f,
            .MovementSpeedAddP = -0.3f,
            .ToughnessRateAddP = 10.0f};
}

}  // namespace

void BattleActor::SetHP(int value)
{
    const int old = _hp;
    _hp = Clamp(value, 0, Stats().ActualMaxHP());
    RaiseStatsChanged();
    // Only a loss restarts the barrier delay. The clamp in RaiseStatsChanged() writes _hp
    // directly, so a lower maximum does not by itself come through here.
    if (old > _hp)
        _barrierRegenUpdateTimeLeft = Stats().ActualBarrierAutoRegenDelay();
}

void BattleActor::SetBP(int value)
{
    const int old = _bp;
    _bp = Clamp(value, 0, Stats().ActualMaxBP());
    RaiseStatsChanged();
    // Infinity stops the countdown of a full barrier. A gain short of full leaves the timer alone,
    // so the refill keeps its rhythm.
    if (_bp == Stats().ActualMaxBP())
        _barrierRegenUpdateTimeLeft = Infinity;
    else if (old > _bp)
        _barrierRegenUpdateTimeLeft = Stats().ActualBarrierAutoRegenDelay();
}

void BattleActor::SetSP(float value)
{
    if (Approximately(value, _sp))
        return;

    const float old = _sp;
    // Rising to a whole point stops there and restarts the delay: 1.98 to 2.03 becomes 2. The
    // small offset lets SP leave that point again, since from 2 the next stop is ceil(2.0001) = 3.
    // Without it, small steps from 2 would be cut back to 2 each time.
    if (std::ceil(old + 0.0001f) <= std::floor(value)) {
        value = std::floor(value);
        SetStaminaRegenDelayTriggerTime();
    }
    _sp = value;

    const float recoveryLevel = IsPlayer(this) ? PlayerFatigueRecoveryLevel : Stats().ActualMaxSP();
    if (!_isFatigued && old >= FatigueThreshold && _sp < FatigueThreshold)
        BeginFatigue();
    else if (_isFatigued && old < recoveryLevel && _sp >= recoveryLevel)
        EndFatigue();
}

void BattleActor::BeginFatigue()
{
    _staminaRecoveringSpeed = 0.0f;
    SetStaminaRegenDelayTriggerTime();
    // Stored so that EndFatigue() cancels exactly what was applied, even if the team has changed
    // since.
    _fatigueStatsModifiers = FatigueOf(Stats().Team);
    Stats().ApplyModifiers(_fatigueStatsModifiers, 1.0f);
    // Must be set before SetSP(0.0f), which could otherwise begin fatigue again. ApplyModifiers()
    // has already raised its change with the old flag, so listeners need the second raise to see
    // the new one.
    _isFatigued = true;
    RaiseStatsChanged();
    SetSP(0.0f);
}

void BattleActor::EndFatigue()
{
    Stats().CancelModifiers(_fatigueStatsModifiers, 1.0f);
    _isFatigued = false;
    RaiseStatsChanged();
}

void BattleActor::RestoreSP()
{
    SetSP(Stats().ActualMaxSP());
}

void BattleActor::SetStaminaRegenDelayTriggerTime()
{
    const bool isAtPeace = IsPlayer(this) && Battle::Instance().EnemyCharacters().empty();
    // With no enemies about, -Infinity makes the elapsed time infinite, so the player's recovery
    // skips a finite delay.
    _latestStaminaRegenDelayTriggerTime = isAtPeace ? -Infinity : Time::Now();
}

void BattleActor::UpdateStamina()
{
    const BattleActorStats& stats = Stats();
    if (_sp >= stats.ActualMaxSP())
        return;

    float speed = stats.ActualSPRecovery();
    if (_isFatigued && !IsPlayer(this)) {
        // The speed builds up during the delay too.
        speed = _staminaRecoveringSpeed;
        _staminaRecoveringSpeed += stats.ActualSPRecovery() * FatigueRecoveryAcceleration * Time::Delta();
    }
    if (Time::Now() - _latestStaminaRegenDelayTriggerTime > stats.ActualSPRecoveryDelay())
        SetSP(_sp + speed * Time::Delta());
}

void BattleActor::UpdateBarrierPoints()
{
    const int maxBP = Stats().ActualMaxBP();
    if (maxBP < 1)
        return;

    // The maximum has grown above a full barrier.
    if (_bp < maxBP && _barrierRegenUpdateTimeLeft == Infinity)
        _barrierRegenUpdateTimeLeft = Stats().ActualBarrierAutoRegenDelay();

    _barrierRegenUpdateTimeLeft -= Time::Delta();
    if (_barrierRegenUpdateTimeLeft <= 0.0f) {
        // At a maximum of 52 a tick gives 10 points, and the last tick just what is missing.
        SetBP(_bp + std::min(TruncateToInt(static_cast<float>(maxBP) / BarrierRegenTicks), maxBP - _bp));
        // Adding keeps the overshoot: a timer at -0.02 goes to 0.98. If SetBP() has just filled
        // the barrier, the timer stays at Infinity.
        _barrierRegenUpdateTimeLeft += BarrierRegenInterval;
    }
}

void BattleActor::RaiseStatsChanged(bool endingExecution)
{
    if (!IsEnabled())
        return;
    if (_changingStats != Batch::Closed) {
        _changingStats = Batch::Changed;
        return;
    }

    const BattleActorStats& stats = Stats();
    // Written directly, as SetHP() and SetBP() would call back into this method.
    _hp = Clamp(_hp, 0, stats.ActualMaxHP());
    _bp = Clamp(_bp, 0, stats.ActualMaxBP());

    library::Navigator& navigator = GetNavigator();
    UpdateMoveSpeed();
    navigator.SetTurnSpeed(stats.ActualTurnSpeed());
    UpdateUnstucking();
    navigator.SetIsFlying(stats.IsFlying());
    if (stats.IsDisabled() || stats.IsRooted()) {
        navigator.Stop();
        // A dead actor must not be put back into the waiting state. A root stops movement but
        // leaves the current action, which only a disable clears.
        if (IsAlive())
            SetState(BattleActorState::Waiting);
        if (stats.IsDisabled())
            SetCurrentAction(nullptr);
    }
    SetCollision(CollisionOf(stats));
    navigator.SetCarve(stats.IsRooted() && !stats.IsPassingCharacter());

    {
        // What the handlers change makes one more pass, after all of them have run.
        const auto scope = StatsChanger().Optional();
        // Handlers must settle: even a SetHP() with an unchanged value asks for another pass, so
        // one that does this on each raise would never end.
        StatsChanged.Raise(*this);
    }
    if (!endingExecution && !IsDestroyed())
        CheckDeath();
}

void BattleActor::UpdateUnstucking()
{
    GetNavigator().SetUsesUnstucking(!IsPlayer(this) && IsControllable());
}

bool BattleActor::IsControllable() const
{
    return _controlAllowed != Allowance::None || (IsAlive() && !Stats().IsDisabled() && !Stats().IsControlled());
}

BattleActorCollision BattleActor::Collision() const
{
    for (const CollisionLayer& entry : CollisionLayers) {
        if (entry.Layer() == GetObject().Layer())
            return entry.Collision;
    }
    // A layer outside the table gives the enum's zero value.
    return {};
}

void BattleActor::SetCollision(BattleActorCollision collision)
{
    GetObject().SetLayer(LayerOf(collision));
}

BattleActor::StatsChangerObject BattleActor::StatsChanger()
{
    return StatsChangerObject(*this);
}

BattleActor::StatsChangerObject::StatsChangerObject(BattleActor& character)
{
    // A nested scope stays empty, so the outermost one alone closes the batch.
    if (character._changingStats != Batch::Closed)
        return;
    // Starts as Changed, so closing runs a pass even if nothing else asks for one. Optional()
    // turns this off.
    character._changingStats = Batch::Changed;
    _character = character;
    _errorsAtOpening = std::uncaught_exceptions();
}

BattleActor::StatsChangerObject::StatsChangerObject(StatsChangerObject&& other) noexcept
    : _character(std::exchange(other._character, nullptr)), _errorsAtOpening(other._errorsAtOpening)
{
}

BattleActor::StatsChangerObject::~StatsChangerObject() noexcept(false)
{
    if (!_character)
        return;
    // While another exception unwinds the stack, one escaping from here would terminate the
    // program, so it is guarded. Otherwise it may reach the caller, which is why the destructor is
    // noexcept(false).
    if (std::uncaught_exceptions() > _errorsAtOpening)
        Log::Guarded([this] { Dispose(); });
    else
        Dispose();
}

BattleActor::StatsChangerObject BattleActor::StatsChangerObject::Optional() &&
{
    if (_character)
        _character->_changingStats = Batch::Unchanged;
    return std::move(*this);
}

void BattleActor::StatsChangerObject::Dispose()
{
    BattleActor* character = std::exchange(_character, nullptr).Get();
    // The batch must be closed before the raise, or RaiseStatsChanged() would only mark it and
    // return.
    if (character && std::exchange(character->_changingStats, Batch::Closed) == Batch::Changed)
        character->RaiseStatsChanged();
}

BattleActor::AllowControlObject BattleActor::AllowControl()
{
    return AllowControlObject(*this);
}

BattleActor::AllowControlObject::AllowControlObject(BattleActor& battleActor) : _battleActor(battleActor)
{
    battleActor._controlAllowed = Allowance::Open;
}

BattleActor::AllowControlObject::AllowControlObject(AllowControlObject&& other) noexcept
    : _battleActor(std::exchange(other._battleActor, nullptr))
{
}

BattleActor::AllowControlObject BattleActor::AllowControlObject::Once() &&
{
    if (_battleActor)
        _battleActor->_controlAllowed = Allowance::Once;
    return std::move(*this);
}

void BattleActor::AllowControlObject::Dispose()
{
    // Sets None and not the earlier value, so permissions do not nest: the first to end ends them
    // all.
    if (BattleActor* actor = std::exchange(_battleActor, nullptr).Get())
        actor->_controlAllowed = Allowance::None;
}

}  // namespace battle
