// The damage volume's hit on one actor: its strength, where it lands, and what it uses up.

#include "battle/hits/character_area_hit.h"

#include "battle/battle.h"
#include "battle/battle_actor.h"
#include "battle/battle_actor_stats.h"
#include "battle/fx/battle_actor_fx.h"
#include "battle/fx/hit_fx.h"
#include "engine/core/error.h"
#include "engine/physics/collider.h"
#include "library/navigation/navigator.h"
#include "library/physics/cone_collider.h"
#include "library/pooling/pool.h"

#include <algorithm>

namespace battle {

using namespace engine;

namespace {

constexpr int PenetrationPerHit = 2;
constexpr float MinSqrLookDistance = 0.0001f;

// Lets the common flat curve skip the distance work. A flat curve with three or more keys isn't
// recognised and is simply evaluated.
bool IsNeutral(const Curve& falloff)
{
    const auto isOne = [](const Curve::Key& key) { return std::abs(key.Value - 1.0f) < 0.0001f; };
    const std::vector<Curve::Key>& keys = falloff.Keys();
    return keys.empty() || (keys.size() == 2 && isOne(keys[0]) && isOne(keys[1]));
}

}  // namespace

struct CharacterAreaHit::Impact {
    Vector3 Position;
    Quaternion FXRotation;
    Vector3 PushDirection;
};

// OnCharacterHit has already counted this hit in the group counter. One that is refused here stays
// counted there, but uses up neither the hit count nor the penetration.
void CharacterAreaHit::ApplyCharacterHit(BattleActor& character)
{
    if (!CanAffect(character))
        return;

    // Worked out once, before the hit is applied, so that the hit and its FX share the same place.
    const Impact impact = ImpactOn(character);
    bool isUsedUp = false;
    {
        // The scope covers building, applying and counting the hit, and ends before the FX and
        // PostCharacterHit.
        const auto scope = character.StatsChanger();
        // Reads the multiplier base and the penetration left before the lines below change them,
        // so the first hit of a use has its full strength.
        const HitInfo hit = GetModifiedAttackInfo(character);
        _currentHitMultiplierBase = UpdateHitMultiplierBase(_currentHitMultiplierBase);
        BattleActor::ApplyHit(hit, character, &SourceObject(), _effects, impact.Position, impact.PushDirection);
        isUsedUp = CountHit();
    }

    if (_hitFXPrefab) {
        library::Pool::Instance()
            .Spawn(*_hitFXPrefab, impact.Position, impact.FXRotation, Battle::Instance().FXTransform())
            .StartFX(character, Source());
    }
    PostCharacterHit.Raise(*this, character);
    // Disabling resets the volume through OnDisable, so it has to wait until the handlers have
    // seen the source and counters of this hit.
    if (isUsedUp)
        SetEnabled(false);
}

bool CharacterAreaHit::CountHit()
{
    bool isUsedUp = false;
    // An equality on purpose: a limit that is lowered below the count no longer ends this use.
    if (_maxHitCount >= 1 && ++_currentHitCount == _maxHitCount)
        isUsedUp = true;
    // Spent even if the hit count has just run out. A penetration of 4 allows two hits, at 4/4 and
    // 2/4 strength; 3 also allows two, at 3/3 and 1/3.
    if (_penetration >= 1) {
        _currentPenetration -= PenetrationPerHit;
        isUsedUp = isUsedUp || _currentPenetration <= 0;
    }
    return isUsedUp;
}

// A multiplier above 1 raises the damage but not the force, which is clamped. Magic hits never
// crit, whatever rate the record has.
HitInfo CharacterAreaHit::GetModifiedAttackInfo(const BattleActor& target) const
{
    float multiplier = GetHitMultiplierByDistance(GetTransform().Position(), target.GetNavigator().PositionCenter());
    multiplier *= _currentHitMultiplierBase;
    if (_penetration >= 1)
        multiplier *= static_cast<float>(_currentPenetration) / static_cast<float>(_penetration);

    int powerScaleBonus = 0;
    if (_hitValuePSFRatio >= 1) {
        // Without a source the battle's own value stands in, but at least 1. The bonus is rounded
        // up: 1.25 with a ratio of 3 gives 3.75, so 4.
        const float psf = _source ? _source->Stats().PSF : std::max(Battle::Instance().PSF(), 1.0f);
        powerScaleBonus = CeilToInt(psf * static_cast<float>(_hitValuePSFRatio));
    }

    // The ratio scales only the record's value. With a ratio of 0.5, a record of 100, a base of 10
    // and a bonus of 4 this is 64, and a multiplier of 0.5 makes it 32.
    const float value = _hitValueAttackPowerRatio * static_cast<float>(_hitInfo.HitValue) +
                        static_cast<float>(_hitValueBase) + static_cast<float>(powerScaleBonus);
    // The base and the bonus are not part of the critical value.
    const float criticalValue = _hitValueAttackPowerRatio * static_cast<float>(_hitInfo.CriticalHitValue);

    // The record's element and accuracy are overridden on purpose. Its additional effects already stand in _effects.
    return {
        .HitElement = _hitElement,
        .HitValue = TruncateToInt(multiplier * value),
        .CriticalHitValue = TruncateToInt(criticalValue * multiplier),
        .CriticalHitRate = _hitElement == HitElement::Magic ? 0.0f : _hitInfo.CriticalHitRate,
        .Accuracy = 1.0f,
        .ForceRate = (_forceBase + _hitInfo.ForceRate * _forceImpactRatio) * Clamp01(multiplier),
        .DisplayHit = true,
    };
}

CharacterAreaHit::Impact CharacterAreaHit::ImpactOn(const BattleActor& character) const
{
    const Vector3 center = character.GetNavigator().PositionCenter();
    const Vector3 forward = GetTransform().Forward();

    // Relies on the two source modes having the highest enum values. Without an initial position
    // they fall through to the end and land at the actor's center, with the FX unrotated.
    if (_hitOrientationMode >= HitOrientationMode::SourcePosition && _initialPosition) {
        const Vector3 way = center - *_initialPosition;
        // The point of the actor's rim that faces the start: 5 away with a radius of 1 puts it 4
        // from the start. The push goes along the volume's forward, not along this way.
        const Vector3 edge = *_initialPosition + Normalized(way) * (Length(way) - character.Stats().Radius);
        const bool turnsFX = _hitOrientationMode == HitOrientationMode::SourcePosition;
        return {edge, turnsFX ? LookRotation(way) : NoRotation, forward};
    }

    Vector3 position = center;
    Quaternion rotation = NoRotation;
    if (_hitOrientationMode == HitOrientationMode::ColliderPosition) {
        position = GetTransform().Position();
        const Vector3 way = center - position;
        // Closer than 0.01 the way has no usable direction, so the FX is turned against the
        // actor's facing instead.
        rotation = LookRotation(SqrLength(way) < MinSqrLookDistance ? -character.GetNavigator().GetDirection() : way);
    } else if (_hitOrientationMode == HitOrientationMode::ColliderPositionNoRotation) {
        position = GetTransform().Position();
    } else if (_hitOrientationMode == HitOrientationMode::ColliderPositionForward) {
        // One unit before the actor's center, as seen along the volume's forward.
        position = center - forward;
        rotation = LookRotation(forward);
    }
    return {position, rotation, PushDirection(position, center)};
}

Vector3 CharacterAreaHit::PushDirection(Vector3 from, Vector3 to) const
{
    const auto* box = dynamic_cast<const BoxCollider*>(_collider.Get());
    if (!box)
        return Normalized(to - from);

    // Along the box's longer side, whichever end the actor is at.
    const Vector3 size = box->Size() * GetTransform().LocalScale();
    // The scale counts: a box of 2 by 3 scaled by 2 along x is 4 by 3, so it pushes to the right.
    // Equal sides push forward.
    return size.x > size.z ? GetTransform().Right() : GetTransform().Forward();
}

float CharacterAreaHit::GetHitMultiplierByDistance(Vector3 colliderPosition, Vector3 hitPosition) const
{
    if (IsNeutral(_hitMultiplierByDistance))
        return 1.0f;
    // A volume whose shape has no known length hits at full strength everywhere.
    const std::optional<float> length = FalloffLength();
    if (!length)
        return 1.0f;

    const float distance = Distance(hitPosition, colliderPosition);
    // With a length of 4, a distance of 1 reads the curve at 0.25, and anything beyond 4 reads it
    // at 1. The test for 0 also avoids dividing zero by zero when the length is 0.
    return _hitMultiplierByDistance.Evaluate(distance > 0.0f ? Clamp01(distance / *length) : 0.0f);
}

// Deliberately unscaled, and for a box its whole size rather than half of it.
std::optional<float> CharacterAreaHit::FalloffLength() const
{
    const Collider* collider = _collider.Get();
    if (const auto* box = dynamic_cast<const BoxCollider*>(collider))
        return std::max(box->Size().z, box->Size().x);
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(collider))
        return sphere->Radius();
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(collider))
        return capsule->Radius();
    // Tried last, so a cone counts only if the volume's collider is none of the shapes above.
    if (const auto* cone = GetComponentInChildren<library::ConeCollider>(Search::IncludeInactive))
        return cone->Radius();
    return std::nullopt;
}

float CharacterAreaHit::UpdateHitMultiplierBase(float hitMultiplierBase) const
{
    // With -0.3 per hit and a minimum of 0.5, the hits go 1, 0.7, 0.5, 0.5. There is no upper
    // bound for a positive step.
    return std::max(hitMultiplierBase + _hitMultiplierAddPerHit, _minHitMultiplier);
}

// The preview covers the distance curve, the step per hit and the hit limit, but not the
// penetration.
void CharacterAreaHit::DefaultHighlightUpdate(Vector3 position, std::vector<Ref<BattleActorFX>>& fxs) const
{
    const auto distanceOf = [position](Ref<BattleActorFX> fx) {
        return fx->GetBattleActor().DistanceXZTo(position, false);
    };
    std::sort(fxs.begin(), fxs.end(), [&](auto a, auto b) { return distanceOf(a) < distanceOf(b); });

    // Starts at 1 like a fresh use, whatever hits the volume has already dealt.
    float multiplierBase = 1.0f;
    for (int i = 0; i < Count(fxs); ++i) {
        BattleActorFX& fx = *At(fxs, i);
        if (_maxHitCount >= 1 && i >= _maxHitCount) {
            // Set to 0 rather than skipped, so that an actor pushed out of the limit loses its
            // earlier highlight.
            fx.SetHighlighting(0.0f);
            continue;
        }
        const Vector3 center = fx.GetBattleActor().GetNavigator().PositionCenter();
        fx.SetHighlighting(GetHitMultiplierByDistance(position, center) * multiplierBase);
        // With a flat curve, -0.25 per hit, no minimum above 0 and a limit of 3, four actors get
        // 1, 0.75, 0.5 and 0.
        multiplierBase = UpdateHitMultiplierBase(multiplierBase);
    }
}

}  // namespace battle
