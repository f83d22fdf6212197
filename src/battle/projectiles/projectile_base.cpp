/*
 * Carries what every kind of projectile shares: its hit volumes, effects, target, and ties to its
 * source and parent. OnCreate does the work needed once per object, while Initialize prepares each
 * flight of the reused object. Initialize resets the volumes, hands them source, hit data and
 * counters, subscribes to events and lets OnInitialize place the projectile before it is switched
 * on. The source and hit data live in the volumes, and the first volume answers for all of them.
 */
#include "battle/projectiles/projectile_base.h"

#include "battle/battle_actor.h"
#include "battle/fx/hit_fx.h"
#include "battle/fx/projectile_base_fx.h"
#include "battle/hits/character_area_hit.h"
#include "battle/hits/group_hit.h"
#include "engine/data/type_builder.h"
#include "engine/scene/scene.h"
#include "library/navigation/navigator.h"
#include "library/pooling/pool.h"

#include <algorithm>

namespace battle {

using namespace engine;
using namespace library;

namespace {

constexpr int MaxFreeEndFX = 30;

ProjectileBaseFX& Centered(ProjectileBaseFX& fx)
{
    fx.GetTransform().SetLocalPosition(Vectors::Zero);
    fx.GetTransform().SetLocalRotation(NoRotation);
    return fx;
}

}  // namespace

void ProjectileBase::Describe(TypeBuilder<ProjectileBase>& type)
{
    // GetCharacterAreaHit takes the first volume, so a projectile needs at least one.
    type.Requires<CharacterAreaHit>();
    type.Field("_preProjectileFXPrefab", &ProjectileBase::_preProjectileFXPrefab);
    type.Field("_projectileFXPrefab", &ProjectileBase::_projectileFXPrefab);
    type.Field("_prematureFXPrefab", &ProjectileBase::_prematureFXPrefab);
    type.Field("_fadeOutFXPrefab", &ProjectileBase::_fadeOutFXPrefab);
    type.Field("_keepMovingDuringFadeOut", &ProjectileBase::_keepMovingDuringFadeOut);
    type.Field("PreProjectileDuration", &ProjectileBase::PreProjectileDuration);
    type.Field("WarmUpDuration", &ProjectileBase::WarmUpDuration);
    type.Field("FadeOutOnSourceDeath", &ProjectileBase::FadeOutOnSourceDeath);
    type.Field("FadeOutOnSourceInterruption", &ProjectileBase::FadeOutOnSourceInterruption);
}

void ProjectileBase::OnCreate()
{
    // This subscription lasts for the life of the object, not for one flight, and is undone in
    // OnDestroy.
    for (const Ref<CharacterAreaHit>& volume : CharacterAreaHits())
        volume->Disabled.Add(*this, &ProjectileBase::CharacterAreaHitDisabled);

    CreateFX();
    for (const Ref<HitFX>& original : {_prematureFXPrefab, _fadeOutFXPrefab}) {
        if (original)
            Pool::Instance().Preload(*original, 1, true, MaxFreeEndFX);
    }
}

void ProjectileBase::CreateFX()
{
    Transform* own = &GetTransform();
    if (_projectileFXPrefab) {
        // An effect that is already a child of this object is used as it is; instantiating it
        // would show it twice.
        const bool isInPlace = _projectileFXPrefab->GetTransform().Parent() == own;
        _projectileFX = Centered(isInPlace ? *_projectileFXPrefab : Instantiate(*_projectileFXPrefab, own));
        if (_preProjectileFXPrefab)
            _projectileFX->GetObject().SetActive(false);
    }
    if (_preProjectileFXPrefab) {
        _preProjectileFX = Centered(Instantiate(*_preProjectileFXPrefab, own));
        _preProjectileFX->GetObject().SetActive(false);
    }
}

void ProjectileBase::OnSpawn()
{
    // The object stays off until Initialize has placed it, so it does not appear where its last
    // flight ended.
    GetObject().SetActive(false);
}

void ProjectileBase::OnDestroy()
{
    SerializedPoolItem::OnDestroy();
    for (const Ref<CharacterAreaHit>& volume : CharacterAreaHits()) {
        if (volume)
            volume->Disabled.Remove(*this, &ProjectileBase::CharacterAreaHitDisabled);
    }
}

void ProjectileBase::Initialize(BattleActor* source, const HitInfo& hitInfo, BattleActor* targetCharacter,
                                Vector3 targetPosition, int index, int count,
                                std::span<const std::shared_ptr<GroupHit>> groupHits, ProjectileBase* parentProjectile)
{
    // Must come before AssignGroupHits, since it takes the counters away from the volumes.
    ResetVolumes();
    SetSource(source);
    SetHitInfo(hitInfo);
    UpdateTarget(targetCharacter, targetPosition);
    _index = index;
    _count = count;
    AssignGroupHits(groupHits);
    _parentProjectile = parentProjectile;
    // Comes before OnInitialize, so the failure branch has subscriptions to undo.
    Subscribe(source);

    if (OnInitialize()) {
        GetObject().SetActive(true);
    } else {
        Unsubscribe();
        Unspawn();
    }
}

/// A premature end leaves the volumes on, and one that never came on has not forgotten the last flight by itself.
void ProjectileBase::ResetVolumes()
{
    for (const Ref<CharacterAreaHit>& volume : CharacterAreaHits()) {
        volume->SetEnabled(false);
        volume->SetGroupHit(nullptr);
        volume->SetIgnoredCharacter(nullptr);
        volume->SetUniqueTargetCharacter(nullptr);
        // The shared counter was taken away above, so this clears the volume's own one and not the
        // hits that other copies are still counting.
        volume->GetGroupHit().Clear();
    }
}

void ProjectileBase::AssignGroupHits(std::span<const std::shared_ptr<GroupHit>> groupHits)
{
    const std::vector<Ref<CharacterAreaHit>>& volumes = CharacterAreaHits();
    _groupHits.assign(groupHits.begin(), groupHits.end());
    // No counters means each volume uses its own, one counter is shared by all volumes, and
    // several are dealt out by position. Three volumes with one counter thus count their hits
    // together, while with three counters volume 1 takes counter 1. Several counters must be at
    // least as many as the volumes.
    for (int i = 0; i < engine::Count(volumes); ++i) {
        CharacterAreaHit& volume = *At(volumes, i);
        // A volume's own counter is a part of it, so that pointer owns nothing.
        if (groupHits.empty())
            _groupHits.emplace_back(std::shared_ptr<void>(), &volume.GetGroupHit());
        else
            volume.SetGroupHit(At(groupHits, groupHits.size() == 1 ? 0 : i));
    }
}

void ProjectileBase::Subscribe(BattleActor* source)
{
    // Remembered apart from Source(), so that Unsubscribe reaches the same actor even if SetSource
    // has changed the volumes' source since.
    _subscribedSource = source;
    if (source && FadeOutOnSourceDeath)
        source->StateChanged.Add(*this, &ProjectileBase::SourceStateChanged);
    if (source && FadeOutOnSourceInterruption)
        source->ActionStepChanged.Add(*this, &ProjectileBase::SourceActionStepChanged);
    if (_parentProjectile && IsControlledByParent())
        _parentProjectile->End.Add(*this, &ProjectileBase::ControllingParentEnd);
}

void ProjectileBase::Unsubscribe()
{
    if (_parentProjectile && IsControlledByParent()) {
        _parentProjectile->End.Remove(*this, &ProjectileBase::ControllingParentEnd);
        _parentProjectile.Reset();
    }
    if (_subscribedSource) {
        // Both handlers are removed without asking the flags, so a flag changed during the flight
        // leaves none behind. The reference is then dropped, and a second call does nothing here.
        _subscribedSource->StateChanged.Remove(*this, &ProjectileBase::SourceStateChanged);
        _subscribedSource->ActionStepChanged.Remove(*this, &ProjectileBase::SourceActionStepChanged);
    }
    _subscribedSource.Reset();
}

CharacterAreaHit& ProjectileBase::GetCharacterAreaHit() const
{
    return *At(CharacterAreaHits(), 0);
}

const std::vector<Ref<CharacterAreaHit>>& ProjectileBase::CharacterAreaHits() const
{
    // The volumes are collected on first use and kept; ones added later are not noticed. Inactive
    // ones must be included, because the object is off between flights.
    if (_characterAreaHits.empty())
        GetObject().AppendComponentsInChildren(_characterAreaHits, Search::IncludeInactive);
    return _characterAreaHits;
}

const HitInfo& ProjectileBase::GetHitInfo() const
{
    return GetCharacterAreaHit().GetHitInfo();
}

void ProjectileBase::SetHitInfo(const HitInfo& hitInfo)
{
    for (const Ref<CharacterAreaHit>& volume : CharacterAreaHits())
        volume->SetHitInfo(hitInfo);
}

BattleActor* ProjectileBase::Source() const
{
    return CharacterAreaHits().empty() ? nullptr : GetCharacterAreaHit().Source();
}

void ProjectileBase::SetSource(BattleActor* source)
{
    for (const Ref<CharacterAreaHit>& volume : CharacterAreaHits())
        volume->SetSource(source);
}

Vector3 ProjectileBase::SourcePosition() const
{
    BattleActor* source = Source();
    // Without a source this is the world's origin, so ParentPosition asks for the source first.
    return source ? source->GetNavigator().PositionCenter() : Vectors::Zero;
}

void ProjectileBase::ResetGroupHit(BattleActor* latestCharacterHit)
{
    for (int i = 0; i < engine::Count(_groupHits); ++i) {
        At(_groupHits, i)->Clear();
        At(CharacterAreaHits(), i)->SetIgnoredCharacter(latestCharacterHit);
    }
}

bool ProjectileBase::HasReachedMaxHitOn(BattleActor& character) const
{
    // One volume that may still hit the character makes this false.
    return std::ranges::all_of(CharacterAreaHits(), [&character](const Ref<CharacterAreaHit>& volume) {
        return volume->IsMaxHitReachedOnCharacter(character);
    });
}

Vector3 ProjectileBase::ParentPosition() const
{
    // The parent projectile goes before the source, as in ParentDirection. With neither, the
    // projectile keeps its own position.
    if (_parentProjectile)
        return _parentProjectile->GetTransform().LocalPosition();
    return Source() ? SourcePosition() : GetTransform().LocalPosition();
}

Vector3 ProjectileBase::ParentDirection() const
{
    if (_parentProjectile)
        return _parentProjectile->GetTransform().Forward();
    return Source() ? Source()->GetNavigator().GetDirection() : GetTransform().Forward();
}

BattleActor* ProjectileBase::TargetCharacter() const
{
    return _targetCharacter.Get();
}

Vector3 ProjectileBase::TargetPosition() const
{
    // A target character is followed as it moves; the stored point counts only when there is none.
    return _targetCharacter ? _targetCharacter->GetNavigator().PositionCenter() : _targetPosition;
}

void ProjectileBase::UpdateTarget(BattleActor* targetCharacter, Vector3 targetPosition)
{
    _targetCharacter = targetCharacter;
    _targetPosition = targetPosition;
}

void ProjectileBase::SetUniqueTarget()
{
    // Without a target character this passes null, just as ResetVolumes does to lift the
    // restriction.
    for (const Ref<CharacterAreaHit>& volume : CharacterAreaHits())
        volume->SetUniqueTargetCharacter(TargetCharacter());
}

float ProjectileBase::EvaluateReachTargetTime(Vector3 /*sourcePosition*/, Vector3 /*targetPosition*/) const
{
    // No speed is known here, so the flight itself adds nothing. DirectionalProjectile overrides
    // this to add its travel time.
    return PreProjectileDuration;
}

}  // namespace battle
