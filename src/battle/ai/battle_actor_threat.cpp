/*
 * Keeps a table of threat per actor and picks the aggro target from it. While the actor lives and
 * the battle runs, the table is brought up to date once a period; a target that has lost its
 * threat or can no longer be killed is then dropped, and the highest threat that reaches the
 * threshold takes its place. Hits arrive by event and can switch the target at once. Every change
 * of target goes through SetAggroTarget, which moves the detection handler and raises
 * AggroChanged. The handlers on the actor stay subscribed while the component is disabled, so that
 * a respawn can enable it again.
 */
#include "battle/ai/battle_actor_threat.h"

#include "battle/battle.h"
#include "battle/battle_actor.h"
#include "battle/battle_actor_effects.h"
#include "battle/battle_resources.h"
#include "battle/layer.h"
#include "battle/ui/ui_threat_meter.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "library/navigation/navigation.h"
#include "library/navigation/navigator.h"

#include <algorithm>

namespace battle {

using namespace engine;

namespace {

constexpr std::size_t TableCapacity = 64;
constexpr std::size_t MostCollidersNoticed = 32;
constexpr float ThreatPerDamage = 0.01f;
constexpr float AnyDistance = -1.0f;

bool IsKillable(const BattleActor* actor)
{
    return actor && actor->IsAlive() && !actor->Stats().IsImmortal();
}

}  // namespace

BattleActor& BattleActorThreat::GetBattleActor() const
{
    return *_battleActor;
}

BattleActor* BattleActorThreat::AggroTarget() const
{
    return _aggroTarget.Get();
}

void BattleActorThreat::SetAggroTarget(BattleActor* target)
{
    // Compares references, since AggroTarget() is null for a destroyed target too and clearing
    // that one would look like no change.
    if (_aggroTarget == Ref<BattleActor>(target))
        return;
    if (_aggroTarget)
        _aggroTarget->Detection().DetectionChanged().Remove(*this, &BattleActorThreat::TargetDetectionChanged);

    const bool hadTarget = HasAggroTarget();
    _aggroTarget = target;
    if (target) {
        target->Detection().DetectionChanged().Add(*this, &BattleActorThreat::TargetDetectionChanged);
        // A first target starts the table afresh at 1, which wipes the other entries and anything
        // above 1: a first hit of 50 gives 1.5 in SelfHit and leaves 1 here. A switch keeps the
        // table, so the new target needs an entry beforehand, or OnFrame finds it without threat
        // and drops it.
        if (!hadTarget)
            _threats.assign(1, {target, AggroThreshold});
    }
    ShowOnMeter(target && target->Stats().Team == BattleActorTeam::Player ? ThreatState::Targeting : ThreatState::Safe);
    AggroChanged.Raise(*this);
}

float BattleActorThreat::GetAggroTargetThreat() const
{
    const auto entry = std::ranges::find(_threats, _aggroTarget, &Entry::Actor);
    return entry != _threats.end() ? entry->Threat : 0.0f;
}

void BattleActorThreat::TryAggro(BattleActor& target)
{
    const BattleActor& actor = *_battleActor;
    const bool isBusy =
        actor.IsPreExecutingAction() || actor.IsExecutingOrRecoveringAction() || actor.IsCasting() || actor.IsAiming();
    if (IsIgnored(target) || (isBusy && actor.TargetCharacter() == &target))
        return;

    if (!actor.CanTarget(target, false)) {
        // Deliberately the only case in which the way there is tested.
        const library::Navigator& navigator = actor.GetNavigator();
        library::Navigation::Instance().CalculatePath(navigator.PositionCenter(),
                                                      target.GetNavigator().PositionCenter(), _path, navigator.Size(),
                                                      navigator.IsFlying());
        if (_path.Status == NavPathStatus::Partial)
            Ignore(target, DefaultIgnoreDuration);
    } else if (HasIgnoredTags(target)) {
        Ignore(target, DefaultIgnoreDuration);
    } else {
        SetAggroTarget(&target);
    }
}

bool BattleActorThreat::IsIgnored(const BattleActor& character) const
{
    return std::ranges::any_of(_ignoredTargets,
                               [&](const IgnoredCharacter& entry) { return entry.Actor == &character; });
}

void BattleActorThreat::Ignore(BattleActor& character, float duration)
{
    if (IsIgnored(character))
        return;
    _ignoredTargets.push_back({character, Time::Now() + duration});
    if (_aggroTarget == &character)
        SetAggroTarget(nullptr);
}

void BattleActorThreat::CleanIgnoredTargets()
{
    // The erasing stops at the first entry still running, so it counts on the entries standing in
    // order of their end, as equal durations leave them.
    const auto isRunning = [](const IgnoredCharacter& entry) { return entry.Time > Time::Now(); };
    _ignoredTargets.erase(_ignoredTargets.begin(), std::ranges::find_if(_ignoredTargets, isRunning));
}

BattleActorThreat::Coefficients BattleActorThreat::GetThreatCoefficients() const
{
    // A growth of 0 keeps sight from raising threat at all. A decay of 0 keeps threat from wearing
    // off, though growth itself turns negative beyond AggroRange.
    switch (_aggressivity) {
    case Aggressivity::None: return {0.0f, 1000.0f};
    case Aggressivity::Low: return {0.3f, 0.5f};
    case Aggressivity::Average: return {0.5f, 0.5f};
    case Aggressivity::High: return {1.0f, 0.1f};
    case Aggressivity::Infinity: return {1.0f, 0.0f};
    }
    FailOutOfRange("_aggressivity", _aggressivity);
}

float BattleActorThreat::NextThreatValue(float currentThreat, float deltaTime, bool increase, float distance) const
{
    const auto [growth, decay] = GetThreatCoefficients();
    // Up to a threat of 1 the loss is constant, above it the loss rises with the square: at High,
    // a threat of 0.5 loses 0.1 a second and one of 2 loses 0.4, before distance counts.
    const float change = deltaTime * (increase ? growth : -std::max(decay * currentThreat * currentThreat, decay));
    if (distance < 0.0f)
        return currentThreat + change;
    // At 2 units growth is multiplied by (8 - 2) * 2 / 8 = 1.5, at 6 units by 0.5. Past 8 the
    // factor is negative and growth becomes loss, held at -2 from 16 units on. A loss has the
    // factor 1 at 4 units and vanishes at 0.
    const float weight = increase ? AggroRange - distance : distance;
    return currentThreat + change * std::max(weight * DistanceMultiplier / AggroRange, DistanceMaxDecrease);
}

void BattleActorThreat::ThreatUpdate()
{
    if (Time::Now() - _latestThreatUpdateTime < _nextThreatUpdateInterval)
        return;

    // Entries without threat go before new neighbours come in with 0, so these get a first update
    // before the next sweep. The sweep also leaves no null actor for the loop below.
    std::erase_if(_threats, [this](const Entry& entry) {
        return !(entry.Threat > 0.0f) || !entry.Actor || !entry.Actor->IsAlive() || HasIgnoredTags(*entry.Actor);
    });
    if (!HasAggroTarget())
        NoticeNeighbours();
    for (Entry& entry : _threats)
        entry.Threat = UpdatedThreat(*entry.Actor, entry.Threat);
    // Comes last because UpdatedThreat reads the length of the period just ended from
    // _nextThreatUpdateInterval, which is drawn anew here.
    BeginPeriod();
}

void BattleActorThreat::Describe(TypeBuilder<BattleActorThreat>& type)
{
    type.Field("_aggressivity", &BattleActorThreat::_aggressivity);
    type.Field("_ignoredTags", &BattleActorThreat::_ignoredTags);
}

void BattleActorThreat::OnCreate()
{
    _battleActor = RequireComponent<BattleActor>();
    if (_battleActor->Stats().Team == BattleActorTeam::Player) {
        SetEnabled(false);
        Destroy(*this);
        return;
    }

    _threats.reserve(TableCapacity);
    _ignoredTargets.reserve(TableCapacity);
    Battle::Instance().IsPausedChanged.Add(*this, &BattleActorThreat::BattleIsPausedChanged);
    _battleActor->PostHit.Add(*this, &BattleActorThreat::SelfHit);
    _battleActor->StateChanged.Add(*this, &BattleActorThreat::GameCharacterStateChanged);
    _battleActor->PostKilled.Add(*this, &BattleActorThreat::GameCharacterPostKilled);
}

void BattleActorThreat::OnEnable()
{
    _aggroTargetHitTime = Time::Now();
    BeginPeriod();
}

void BattleActorThreat::OnFirstFrame()
{
    if (!_battleActor->IsHostileToPlayer())
        return;
    if (const Ref<UIThreatMeter> original = BattleResources::Instance().ThreatMeterPrefab()) {
        _uiThreatMeter = Instantiate(*original);
        _uiThreatMeter->SetCharacter(_battleActor.Get());
    }
}

void BattleActorThreat::OnFrame()
{
    if (!_battleActor->IsAlive() || Battle::Instance().IsPaused())
        return;

    ThreatUpdate();
    // A target is taken at 1 but kept down to 0.5, so it does not come and go around one value. At
    // High, in sight and 5 units away, it loses 0.1 * 0.25 a second and lasts some 20 seconds
    // without hits.
    if (!IsKillable(AggroTarget()) || GetAggroTargetThreat() < AbandonnedThreshold) {
        SetAggroTarget(nullptr);
        PickAggroTarget();
    }
}

void BattleActorThreat::OnDisable()
{
    ClearThreat();
    // Without a meter the target stays until the next frame, which finds that it has no threat.
    if (_uiThreatMeter) {
        SetAggroTarget(nullptr);
        ShowOnMeter(ThreatState::Safe);
    }
}

void BattleActorThreat::OnDestroy()
{
    if (!Battle::HasInstance())
        return;
    Battle::Instance().IsPausedChanged.RemoveAll(*this);
    if (_battleActor) {
        _battleActor->PostHit.RemoveAll(*this);
        _battleActor->StateChanged.RemoveAll(*this);
        _battleActor->PostKilled.RemoveAll(*this);
    }
    if (_uiThreatMeter)
        Destroy(_uiThreatMeter->GetObject());
}

// The reference points into the vector. A further entry, or a first target in SetAggroTarget, can
// end its life, so SelfHit writes to it before calling TryAggro.
float& BattleActorThreat::ThreatOf(BattleActor& character)
{
    const auto entry = std::ranges::find(_threats, Ref<BattleActor>(character), &Entry::Actor);
    return entry != _threats.end() ? entry->Threat : _threats.emplace_back(Entry{character}).Threat;
}

bool BattleActorThreat::HasIgnoredTags(const BattleActor& character) const
{
    return _ignoredTags.Match(character.Effects().GetTagMask(), false);
}

void BattleActorThreat::NoticeNeighbours()
{
    const BattleActor& actor = *_battleActor;
    std::array<Ref<Collider>, MostCollidersNoticed> colliders;
    const int count =
        Physics::OverlapSphere(GetTransform().Position(), AggroRange, colliders, Layer::MaskCharacterPhysic());
    for (int i = 0; i < count; ++i) {
        BattleActor* other = BattleActor::From(*colliders[i]).Actor;
        if (other && other->Stats().Team != actor.Stats().Team && other->IsAlive() && !HasIgnoredTags(*other) &&
            actor.Detection().CanSee(*other))
            ThreatOf(*other);
    }
}

float BattleActorThreat::UpdatedThreat(const BattleActor& character, float threat) const
{
    constexpr float EngagedDistanceDivisor = 5.0f;
    const BattleActor& actor = *_battleActor;
    const float distance = actor.DistanceXZTo(character, false);
    const float deltaTime = _nextThreatUpdateInterval;
    // Both deliberately cut back what hits have raised above 1.
    const auto grown = [&] { return std::min(NextThreatValue(threat, deltaTime, true, distance), ConvergenceValue); };
    const auto forgotten = [&] { return Clamp01(NextThreatValue(threat, deltaTime, false, AnyDistance)); };

    // A character that can be attacked is forgotten while unseen, gains while there is no aggro
    // target, and otherwise wears off with distance. One that cannot is forgotten unless this
    // actor is in an action; then its threat grows if it is the one acted on and stays as it is if
    // not. Growth has no lower bound here, as ThreatUpdate removes what has fallen to 0 or below.
    if (actor.CanAttack(character, true)) {
        if (!actor.Detection().CanSee(character))
            return forgotten();
        if (!HasAggroTarget())
            return grown();
        return std::max(NextThreatValue(threat, deltaTime, false, distance / EngagedDistanceDivisor), 0.0f);
    }
    if (!actor.IsPreExecutingAction() && !actor.IsExecutingOrRecoveringAction())
        return forgotten();
    return actor.TargetCharacter() == &character ? grown() : threat;
}

void BattleActorThreat::BeginPeriod()
{
    _latestThreatUpdateTime = Time::Now();
    _nextThreatUpdateInterval = Random::Range(ThreatUpdateIntervalMin, ThreatUpdateIntervalMax);
}

void BattleActorThreat::PickAggroTarget()
{
    // The dead and the immortal linger in the table, and would be taken and dropped again in each frame.
    Entry best;
    for (const Entry& entry : _threats) {
        if (entry.Threat > best.Threat && IsKillable(entry.Actor.Get()) && !IsIgnored(*entry.Actor))
            best = entry;
    }
    if (best.Threat >= AggroThreshold)
        SetAggroTarget(best.Actor.Get());
}

void BattleActorThreat::ShowOnMeter(ThreatState state) const
{
    if (_uiThreatMeter)
        _uiThreatMeter->SetState(state);
}

void BattleActorThreat::SelfHit(BattleActor& sender, const HitResult& hitResult, Vector3 /*damagePosition*/,
                                BattleActor* source)
{
    if (hitResult.Damage() < 1 || !source || !IsEnabled())
        return;

    float& threat = ThreatOf(*source);
    // A hit of 20 brings a threat of 0.3 to 1.2, and one of 1.2 to 1.4. It is noted even for an
    // ignored source, which can be picked for it once the ignoring ends.
    threat = std::max(threat, AggroThreshold) + static_cast<float>(hitResult.Damage()) * ThreatPerDamage;
    if (IsIgnored(*source))
        return;

    const bool maySwitch =
        _aggroTargetHitTime + ThreatTargetSwitchTime < Time::Now() || source == Battle::Instance().Player();
    // The present target holds while its threat is above 1, so its own hits secure it. Without a
    // target the threat is normally 0 and this part of the test passes.
    if (GetAggroTargetThreat() <= AggroThreshold && maySwitch && sender.CanAttack(*source, true))
        TryAggro(*source);
    // Comes after TryAggro, so that the hit which won the aggro also starts the switch time.
    if (_aggroTarget == source)
        _aggroTargetHitTime = Time::Now();
}

void BattleActorThreat::GameCharacterStateChanged(BattleActor& sender)
{
    if (sender.State() == BattleActorState::Spawning)
        SetEnabled(true);
}

void BattleActorThreat::GameCharacterPostKilled(BattleActor& /*sender*/, Vector3 /*damagePosition*/,
                                                BattleActor* /*killer*/)
{
    ClearThreat();
    SetEnabled(false);
}

void BattleActorThreat::BattleIsPausedChanged(Battle& sender)
{
    if (!sender.IsPaused())
        return;
    // The target itself stays set; once the battle runs again, OnFrame finds it without threat and
    // drops it.
    ClearThreat();
    ShowOnMeter(ThreatState::Safe);
    _battleActor->Stop(false);
}

void BattleActorThreat::TargetDetectionChanged(BattleActor& sender)
{
    // The sender is the aggro target, the only actor subscribed to, so TryAggro takes nobody new
    // here. What it can do is ignore the target, and thereby drop it, when the way there is only
    // partial or it carries an ignored tag.
    if (!_battleActor->HasCurrentAction())
        TryAggro(sender);
}

}  // namespace battle
