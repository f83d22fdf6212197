// The damage volume's settings, life cycle and target filter.

#include "battle/hits/character_area_hit.h"

#include "battle/battle_actor.h"
#include "battle/battle_actor_effects.h"
#include "battle/battle_actor_stats.h"
#include "battle/battle_host.h"
#include "battle/effects/effect.h"
#include "battle/fx/hit_fx.h"
#include "engine/data/type_builder.h"
#include "engine/physics/collider.h"
#include "library/navigation/navigator.h"
#include "library/pooling/pool.h"

#include <algorithm>

namespace battle {

using namespace engine;

namespace {

constexpr int MaxPreloadedFX = 16;  // by one volume
constexpr int MaxFreeFX = 32;       // of one original, over all volumes

// An entry without an effect doesn't count as lasting.
bool IsLasting(const EffectInfo& info)
{
    return info.GetEffect() && !info.GetEffect()->IsInstant();
}

CharacterAreaHit::SourceTeam SideOf(const BattleActor& character)
{
    return character.IsHostileToPlayer() ? CharacterAreaHit::SourceTeam::Enemy : CharacterAreaHit::SourceTeam::Ally;
}

}  // namespace

// Only the authored settings are described; the counters, lists and references of the current use
// are not.
void CharacterAreaHit::Describe(TypeBuilder<CharacterAreaHit>& type)
{
    type.Field("_maxHitPerCharacter", &CharacterAreaHit::_maxHitPerCharacter);
    type.Field("_maxHitCount", &CharacterAreaHit::_maxHitCount);
    type.Field("_penetration", &CharacterAreaHit::_penetration);
    type.Field("_invulnerabilityDuration", &CharacterAreaHit::_invulnerabilityDuration);
    type.Field("_ignoreCharacterRadius", &CharacterAreaHit::_ignoreCharacterRadius);
    type.Field("_ignorePassHit", &CharacterAreaHit::_ignorePassHit);
    type.Field("_affectsSelf", &CharacterAreaHit::_affectsSelf);
    type.Field("_affectsAllies", &CharacterAreaHit::_affectsAllies);
    type.Field("_affectsEnemies", &CharacterAreaHit::_affectsEnemies);
    type.Field("_requiredEffectTags", &CharacterAreaHit::_requiredEffectTags);
    type.Field("_forbiddenEffectTags", &CharacterAreaHit::_forbiddenEffectTags);
    type.Field("_hitElement", &CharacterAreaHit::_hitElement);
    type.Field("_hitValueBase", &CharacterAreaHit::_hitValueBase);
    type.Field("_hitValueAttackPowerRatio", &CharacterAreaHit::_hitValueAttackPowerRatio);
    type.Field("_hitValuePSFRatio", &CharacterAreaHit::_hitValuePSFRatio);
    type.Field("_forceBase", &CharacterAreaHit::_forceBase);
    type.Field("_forceImpactRatio", &CharacterAreaHit::_forceImpactRatio);
    type.Field("_hitThroughObstacles", &CharacterAreaHit::_hitThroughObstacles);
    type.Field("_hitOrientationMode", &CharacterAreaHit::_hitOrientationMode);
    type.Field("_effects", &CharacterAreaHit::_effects);
    type.Field("_hitMultiplierByDistance", &CharacterAreaHit::_hitMultiplierByDistance);
    type.Field("_hitMultiplierAddPerHit", &CharacterAreaHit::_hitMultiplierAddPerHit);
    type.Field("_minHitMultiplier", &CharacterAreaHit::_minHitMultiplier);
    type.Field("_hitFXPrefab", &CharacterAreaHit::_hitFXPrefab);
}

void CharacterAreaHit::OnCreate()
{
    // A volume limited to 5 hits passes 5 for both counts, and one limited to 100 passes 16 and
    // 32.
    if (_hitFXPrefab) {
        library::Pool::Instance().Preload(*_hitFXPrefab, std::min(_maxHitCount, MaxPreloadedFX), false,
                                          std::min(_maxHitCount, MaxFreeFX));
    }

    // The collider may sit on a child, even an inactive one. It stays off until OnEnable has set
    // up the counters.
    _collider = GetComponentInChildren<Collider>(Search::IncludeInactive);
    SetColliderEnabled(false);
}

void CharacterAreaHit::OnEnable()
{
    // Decided once per use. A lasting effect that is added while the volume is enabled doesn't
    // start tracking.
    _requireTracking = _invulnerabilityDuration > 0.0f || std::any_of(_effects.begin(), _effects.end(), IsLasting);
    // This overwrites a position given through SetInitialPosition before enabling, so such a
    // position must be set afterwards.
    ResetInitialPosition();
    _currentPenetration = _penetration;
    // A hit that switched the volume off from inside has been counted after the reset in OnDisable.
    _currentHitCount = 0;
    // Switched on after the budgets are refilled, so that no contact is counted against the
    // previous use.
    SetColliderEnabled(true);
    Enabled.Raise(*this);
}

void CharacterAreaHit::OnDisable()
{
    // Without the host the whole cleanup is skipped, not just the event.
    if (!BattleHost::Exists())
        return;

    // Must come before the resets. It unsubscribes from the actors, takes back effects that have
    // no end, and raises PostCharacterExit, whose handlers may still ask for the source's side or
    // the shared counter.
    ReleaseEnteredCharacters();
    _enteredCharacters.clear();
    _affectedCharacters.clear();
    _localGroupHit.Clear();
    _currentHitMultiplierBase = 1.0f;
    _currentHitCount = 0;
    _initialPosition.reset();
    SetColliderEnabled(false);
    _ignoredCharacter.Reset();
    _uniqueTargetCharacter.Reset();
    // The source itself is kept and only its side is forgotten. Since None lets every side
    // through, SetSource has to be called again for the next use.
    _sourceTeam = SourceTeam::None;
    _sharedGroupHit.reset();
    // Raised last, so handlers see a volume that is already reset: its own empty counter, no
    // ignored actor and no unique target.
    Disabled.Raise(*this);
}

Collider* CharacterAreaHit::GetCollider() const
{
    return _collider.Get();
}

void CharacterAreaHit::SetColliderEnabled(bool enabled)
{
    if (_collider)
        _collider->SetEnabled(enabled);
}

void CharacterAreaHit::SetHitInfo(const HitInfo& hitInfo)
{
    // Takes out one equal entry per old additional effect, so an equal effect of the volume's own
    // still leaves one behind. With effects A, B, where B came from the old record, and a new
    // record that brings C, the result is A, C.
    if (_hitInfo.AdditionalEffects) {
        for (const EffectInfo& effect : *_hitInfo.AdditionalEffects) {
            if (const auto entry = std::find(_effects.begin(), _effects.end(), effect); entry != _effects.end())
                _effects.erase(entry);
        }
    }

    _hitInfo = hitInfo;
    if (_hitInfo.AdditionalEffects)
        _effects.insert(_effects.end(), _hitInfo.AdditionalEffects->begin(), _hitInfo.AdditionalEffects->end());
}

BattleActor* CharacterAreaHit::Source() const
{
    return _source.Get();
}

void CharacterAreaHit::SetSource(BattleActor* source)
{
    _source = source;
    // A position set by hand is lost here too, and a null source leaves the volume without one.
    ResetInitialPosition();
    if (_source)
        _sourceTeam = SideOf(*_source);
}

Object& CharacterAreaHit::SourceObject()
{
    if (_source)
        return *_source;
    return *this;
}

void CharacterAreaHit::ResetInitialPosition()
{
    if (_source)
        _initialPosition = _source->GetNavigator().PositionCenter();
    else
        _initialPosition.reset();
}

BattleActor* CharacterAreaHit::IgnoredCharacter() const
{
    return _ignoredCharacter.Get();
}

void CharacterAreaHit::SetIgnoredCharacter(BattleActor* character)
{
    _ignoredCharacter = character;
}

BattleActor* CharacterAreaHit::UniqueTargetCharacter() const
{
    return _uniqueTargetCharacter.Get();
}

void CharacterAreaHit::SetUniqueTargetCharacter(BattleActor* character)
{
    _uniqueTargetCharacter = character;
}

// Asked on contact, on each stats change of a tracked actor, and once more right before a hit is
// applied, since the answer may change in between.
bool CharacterAreaHit::CanAffect(const BattleActor& character) const
{
    // Comes first because the checks below read the actor's state.
    if (character.IsDestroyed())
        return false;

    const std::uint32_t tags = character.Effects().GetTagMask();
    if (!_requiredEffectTags.Match(tags, true) || _forbiddenEffectTags.Match(tags, false))
        return false;
    // ShouldBeDead also rules out an actor that still counts as alive.
    if (!AffectsSideOf(character) || !character.IsAlive() || character.ShouldBeDead())
        return false;
    if (character.Stats().IsPassingHitEffect() && !_ignorePassHit)
        return false;
    // The ignored actor is refused even if it is the unique target as well.
    return _ignoredCharacter != &character && (!_uniqueTargetCharacter || _uniqueTargetCharacter == &character);
}

bool CharacterAreaHit::AffectsSideOf(const BattleActor& character) const
{
    // The source is on its own side, so _affectsAllies normally covers it too, and _affectsSelf
    // matters when allies are spared. To hit allies but not the source, make it the ignored actor.
    return _sourceTeam == SourceTeam::None || (_affectsEnemies && IsSourceEnemyOf(character)) ||
           (_affectsAllies && IsSourceAllyOf(character)) || (_affectsSelf && _source == &character);
}

bool CharacterAreaHit::IsSourceEnemyOf(const BattleActor& character) const
{
    // None needs its own check, or it would differ from both sides and make everyone an enemy.
    return _sourceTeam != SourceTeam::None && _sourceTeam != SideOf(character);
}

bool CharacterAreaHit::IsSourceAllyOf(const BattleActor& character) const
{
    // No check for None here, as SideOf never returns it.
    return _sourceTeam == SideOf(character);
}

bool CharacterAreaHit::IsMaxHitReachedOnCharacter(const BattleActor& character) const
{
    // Excluded bars an actor even when the volume has no limit per actor.
    return GetGroupHit().GetCharacterHitCount(character) == GroupHit::Excluded || IsAtHitLimit(character);
}

bool CharacterAreaHit::IsAtHitLimit(const BattleActor& character) const
{
    // The count comes from the group counter, so volumes that share one also share the hits on an
    // actor. OnCharacterHit counts before it applies, so with a limit of 1 the actor is at its
    // limit as soon as its first hit is under way.
    return _maxHitPerCharacter > 0 && GetGroupHit().GetCharacterHitCount(character) >= _maxHitPerCharacter;
}

}  // namespace battle
