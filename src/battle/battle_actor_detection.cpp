/*
 * Works out whether enemies see an actor, from physics contacts between it and the sight capsules
 * that other actors carry. Each actor gets a plain and a cloaked capsule, entered in a shared map
 * by collider id. Trigger callbacks look up the owner there and keep two lists of touching
 * enemies; UpdateDetection reads the list that fits the actor's cloak state, tests the line of
 * sight where the rank calls for it and raises the change event. A periodic refresh runs while
 * there are watchers, because an obstacle can come between without any contact event.
 */
#include "battle/battle_actor_detection.h"

#include "battle/battle.h"
#include "battle/battle_actor.h"
#include "battle/layer.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/physics/collider.h"

#include <algorithm>
#include <unordered_map>

namespace battle {

using namespace engine;

namespace {

constexpr std::string_view SightTag = "FX/BrushSight";
constexpr float LineOfSightRadius = 0.1f;

// The heights and the scale are also how others tell the capsules apart.
constexpr float SightHeight = 4.0f;
constexpr float CloakedSightHeight = 2.0f;
constexpr Vector3 EnemySightScale{1.0f, 1.1f, 1.0f};

struct SightEntry {
    Ref<BattleActor> Owner;
    bool IsCloaked;
};

/// By the collider's instance id.
std::unordered_map<int, SightEntry>& SightColliderGameCharacters()
{
    return PerEngine<std::unordered_map<int, SightEntry>>();
}

}  // namespace

void BattleActorDetection::Describe(TypeBuilder<BattleActorDetection>& type)
{
    type.Expects<BattleActor>();
    type.Field("_sightDisableOffset", &BattleActorDetection::_sightDisableOffset);
}

// Works only while EnemySightScale.y is above 1 and the other holders keep a scale of 1; 1.1 marks
// an enemy.
bool BattleActorDetection::IsEnemySightCollider(const Collider& collider)
{
    return collider.GetTransform().LocalScale().y > 1.0f;
}

// The limit lies halfway, at 3: a height of 4 is plain sight, 2 is cloaked sight.
bool BattleActorDetection::IsCloakedSightCollider(const CapsuleCollider& collider)
{
    return collider.Height() < (SightHeight + CloakedSightHeight) / 2.0f;
}

BattleActor& BattleActorDetection::GetBattleActor() const
{
    return *_battleActor;
}

void BattleActorDetection::OnCreate()
{
    _battleActor = RequireComponent<BattleActor>();
    _battleActor->StatsChanged.Add(*this, &BattleActorDetection::GameCharacterStatsChanged);

    SceneObject& holder = SceneObject::Create(std::string(SightCollidersName), &GetTransform());
    holder.SetLayer(Layer::CharacterSight());
    holder.SetTag(std::string(SightTag));
    if (_battleActor->IsHostileToPlayer())
        holder.GetTransform().SetLocalScale(EnemySightScale);
    _sightCollider = AddSightCapsule(holder, false);
    _cloakedSightCollider = AddSightCapsule(holder, true);
    UpdateSightColliderRadiuses();
}

CapsuleCollider& BattleActorDetection::AddSightCapsule(SceneObject& holder, bool isCloaked)
{
    CapsuleCollider& capsule = holder.AddComponent<CapsuleCollider>();
    capsule.SetHeight(isCloaked ? CloakedSightHeight : SightHeight);
    capsule.SetCenter(Vectors::Up);
    capsule.SetTrigger(true);
    SightColliderGameCharacters()[capsule.InstanceId()] = {_battleActor, isCloaked};
    return capsule;
}

void BattleActorDetection::OnDestroy()
{
    if (_battleActor)
        _battleActor->StatsChanged.Remove(*this, &BattleActorDetection::GameCharacterStatsChanged);
    // Erasing by id keeps the shared map from holding entries for colliders that no longer exist.
    SightColliderGameCharacters().erase(_sightCollider.InstanceId());
    SightColliderGameCharacters().erase(_cloakedSightCollider.InstanceId());
}

void BattleActorDetection::OnFrame()
{
    // The time left after broken stealth stands still while enemies see the actor and runs on once
    // they lose sight of it.
    if (!_isSeenByEnemies && _stealthBrokenTimeLeft > 0.0f) {
        _stealthBrokenTimeLeft -= Time::Delta();
        if (_stealthBrokenTimeLeft <= 0.0f)
            RaiseDetectionChanged();
    }

    _detectionUpdateTimeLeft -= Time::Delta();
    if (_detectionUpdateTimeLeft <= 0.0f) {
        UpdateDetection();
        // Adding keeps the overshoot: at -0.05 the next update comes after 0.15 s. An infinite
        // time stays infinite, so an unwatched actor is not polled.
        _detectionUpdateTimeLeft += DetectionUpdateInterval;
    }
}

// The tag sorts out unrelated colliders before the map is searched. The actor's own capsules,
// those of a lost owner and those of non-enemies give null as well.
BattleActorDetection::Watchers* BattleActorDetection::WatchersOfKind(const Collider& other)
{
    if (other.GetObject().Tag() != SightTag)
        return nullptr;
    const auto found = SightColliderGameCharacters().find(other.InstanceId());
    if (found == SightColliderGameCharacters().end())
        return nullptr;

    const auto& [owner, isCloaked] = found->second;
    if (!owner || owner == _battleActor || !_battleActor->IsEnemyOf(*owner))
        return nullptr;
    return isCloaked ? &_cloakedSightDetection : &_sightDetection;
}

void BattleActorDetection::OnTriggerEnter(Collider& other)
{
    Watchers* watchers = WatchersOfKind(other);
    if (!watchers)
        return;
    // Must precede the search: a stale entry for the same transform would keep the new one out and
    // then be forgotten itself, leaving the contact unrecorded.
    ForgetGoneWatchers();
    if (std::ranges::find(*watchers, &other.GetTransform(), &Watcher::Transform) == watchers->end())
        watchers->push_back({other.GetTransform(), other.GetObject().ActivePeriod()});
    UpdateDetectionAndTimer();
}

void BattleActorDetection::OnTriggerExit(Collider& other)
{
    Watchers* watchers = WatchersOfKind(other);
    if (!watchers)
        return;
    if (const auto found = std::ranges::find(*watchers, &other.GetTransform(), &Watcher::Transform);
        found != watchers->end())
        watchers->erase(found);
    UpdateDetectionAndTimer();
}

void BattleActorDetection::GameCharacterStatsChanged()
{
    UpdateSightColliderRadiuses();
    UpdateDetectionAndTimer();
    SetSightOn(!_battleActor->Stats().IsBlind() && _battleActor->State() != BattleActorState::Dying);
}

// Both capsules sit on one object, so moving this transform moves the cloaked one as well.
void BattleActorDetection::SetSightOn(bool isOn)
{
    if (_sightCollider)
        _sightCollider->GetTransform().SetLocalPosition(isOn ? Vectors::Zero : _sightDisableOffset);
}

void BattleActorDetection::UpdateSightColliderRadiuses()
{
    const BattleActorStats& stats = _battleActor->Stats();
    const float perception = stats.ActualPerception();
    if (Approximately(perception, _perceptionOld) || !_sightCollider || !_cloakedSightCollider)
        return;
    // With a perception of 9 and a radius of 0.5 the ranges are 9.5 and 3.5. A perception of 3
    // gives 1.5 for the cloaked one, which is raised to SightRangeMin, 2.
    _sightCollider->SetRadius(Clamp(perception + stats.Radius, SightRangeMin, SightRangeMax));
    _cloakedSightCollider->SetRadius(Clamp(perception * CloakRangeRatio + stats.Radius, SightRangeMin, SightRangeMax));
    _perceptionOld = perception;
}

// Both lists are kept up to date whatever the cloak state, so cloaking or uncloaking takes effect
// without a new contact.
BattleActorDetection::Watchers& BattleActorDetection::EffectiveWatchers()
{
    return _battleActor->Stats().IsCloaked() ? _cloakedSightDetection : _sightDetection;
}

bool BattleActorDetection::IsHiddenByHighObstacles() const
{
    return _battleActor->Stats().Rank == GameCharacterRank::Normal;
}

bool BattleActorDetection::Watcher::IsGone() const
{
    return !Transform || Transform->GetObject().ActivePeriod() != ActivePeriod;
}

void BattleActorDetection::ForgetGoneWatchers()
{
    if (_activePeriod != GetObject().ActivePeriod()) {
        _activePeriod = GetObject().ActivePeriod();
        _sightDetection.clear();
        _cloakedSightDetection.clear();
    }
    const auto isGone = [](const Watcher& watcher) { return watcher.IsGone(); };
    std::erase_if(_sightDetection, isGone);
    std::erase_if(_cloakedSightDetection, isGone);
}

// Needs ForgetGoneWatchers to have run, as each transform is dereferenced unchecked.
bool BattleActorDetection::IsInLineOfSight(const Watchers& watchers) const
{
    return std::ranges::any_of(watchers, [this](const Watcher& watcher) {
        return !_battleActor->IsLineOfSightBlockedByObstacle(watcher.Transform->Position(),
                                                             Layer::MaskObstaclePhysicHigh(), LineOfSightRadius);
    });
}

// Always visible wins over invisible. Ranks other than Normal are seen through high obstacles: a
// touching capsule is enough.
bool BattleActorDetection::LookForWatchers()
{
    const BattleActorStats& stats = _battleActor->Stats();
    if (stats.IsAlwaysVisible())
        return true;
    if (stats.IsInvisible())
        return false;
    return IsHiddenByHighObstacles() ? IsInLineOfSight(EffectiveWatchers()) : !EffectiveWatchers().empty();
}

void BattleActorDetection::UpdateDetection()
{
    ForgetGoneWatchers();
    _isSeenByEnemies = LookForWatchers();
    // Noted before the raise, since a handler that changes stats comes back here.
    if (std::exchange(_isSeenByEnemiesOld, _isSeenByEnemies) != _isSeenByEnemies)
        RaiseDetectionChanged();
}

void BattleActorDetection::UpdateDetectionAndTimer()
{
    UpdateDetection();
    // For every rank, so that a watcher that is gone without a leave is forgotten soon.
    _detectionUpdateTimeLeft = EffectiveWatchers().empty() ? Infinity : DetectionUpdateInterval;
}

void BattleActorDetection::RaiseDetectionChanged()
{
    _detectionChanged.Raise(*_battleActor);
}

bool BattleActorDetection::IsSeenByPlayer() const
{
    if (!Battle::HasInstance())
        return false;
    // Actors that are not hostile to the player count as seen, even when no player is set.
    if (!_battleActor->IsHostileToPlayer())
        return true;
    const BattleActor* player = Battle::Instance().Player();
    return player && player->Detection().CanSee(this);
}

bool BattleActorDetection::CanSee(const BattleActor* character) const
{
    return character && !character->IsDestroyed() && CanSee(&character->Detection());
}

// Sight is shared: this asks whether the target is detected by its enemies at all, not whether
// this actor's own capsule touches it. Allies come first, so that blindness does not hide them.
bool BattleActorDetection::CanSee(const IBattleActorDetection* detection) const
{
    if (!detection)
        return false;
    if (detection->GetBattleActor().IsAllyOf(*_battleActor))
        return true;
    return detection->IsDetectedByEnemies() && !_battleActor->Stats().IsBlind();
}

void BattleActorDetection::Initialize()
{
    _isSeenByEnemies = false;
    _isSeenByEnemiesOld = false;
    _stealthBrokenTimeLeft = -Infinity;
    SetSightOn(true);
}

void BattleActorDetection::Clear()
{
    _sightDetection.clear();
    _cloakedSightDetection.clear();
    SetSightOn(false);
}

// Raises the event only if the actor was undetected; calling again while it is detected just
// restarts the time.
void BattleActorDetection::BreakStealth()
{
    const bool wasDetected = IsDetectedByEnemies();
    _stealthBrokenTimeLeft = StealthBreakDuration;
    if (!wasDetected)
        RaiseDetectionChanged();
}

// Raises nothing itself. _isSeenByEnemiesOld keeps its value, so the next UpdateDetection reports
// the loss if the actor was seen before and no longer is.
void BattleActorDetection::BecomesInvisible()
{
    _stealthBrokenTimeLeft = -Infinity;
    _isSeenByEnemies = false;
}

}  // namespace battle
