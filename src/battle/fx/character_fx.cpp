/*
 * Sets up and runs the life cycle of a character's visual effects, and answers where its head is.
 * Creation subscribes to the actor's events for the object's whole existence, while enabling
 * prepares each pooled life: one-time setup first, then counters, tint and barrier brought up to
 * date. After that a late-frame pass polls the actor and drives colours, barrier, casting, fatigue
 * and blinking. Disabling puts scale and altitude back, and destruction drops the subscriptions.
 */
#include "battle/fx/character_fx.h"

#include "battle/battle_actor.h"
#include "battle/battle_resources.h"
#include "battle/fx/hit_fx.h"
#include "battle/fx/particle_system_emitter.h"
#include "battle/fx/poolable_particle_fx.h"
#include "engine/data/type_builder.h"
#include "engine/physics/cloth.h"
#include "engine/rendering/material.h"
#include "engine/scene/scene.h"
#include "library/pooling/pool.h"

namespace battle {

using namespace engine;

namespace {

constexpr int PreloadedFXCount = 16;
constexpr float HeadShareOfHeight = 0.66f;
constexpr float HeadAnchorLift = 0.2f;

void TopUp(const Ref<HitFX>& original)
{
    if (original)
        library::Pool::Instance().Preload(*original, PreloadedFXCount, false, PreloadedFXCount);
}

}  // namespace

CharacterFX::CharacterFX() = default;
CharacterFX::~CharacterFX() = default;

void CharacterFX::Describe(TypeBuilder<CharacterFX>& type)
{
    type.Base<CharacterBaseFX>();
    type.Field("_deathFXEnemy", &CharacterFX::_deathFXEnemy);
    type.Field("_deathFXAlly", &CharacterFX::_deathFXAlly);
    type.Field("_projectilePositionTransform", &CharacterFX::_projectilePositionTransform);
    type.Field("_headTransform", &CharacterFX::_headTransform);
    type.Field("_leftHandOriginTransform", &CharacterFX::_leftHandOriginTransform);
    type.Field("_rightHandOriginTransform", &CharacterFX::_rightHandOriginTransform);
    type.Field("_backOriginTransform", &CharacterFX::_backOriginTransform);
}

void CharacterFX::OnCreate()
{
    // Subscribing here rather than in OnEnable means that the handlers can also run while the
    // object sits inactive, so the state and stats handlers check for that themselves.
    CharacterBaseFX::OnCreate();
    _originalScale = GetTransform().LocalScale();

    BattleActor& actor = GetBattleActor();
    actor.PostHit.Add(*this, &CharacterFX::BattleActorPostHit);
    actor.PostKilled.Add(*this, &CharacterFX::BattleActorPostKilled);
    actor.StateChanged.Add(*this, &CharacterFX::BattleActorStateChanged);
    actor.StatsChanged.Add(*this, &CharacterFX::BattleActorStatsChanged);
}

void CharacterFX::OnEnable()
{
    CharacterBaseFX::OnEnable();
    // Has to come before InitializeMaterialValues, which needs the toon renderers and the base rim
    // colour that the first setup collects.
    InitializeOnce();

    // Deliberately unpaired: it shows a body that was pooled while hidden, and the counter then starts afresh.
    SetInvisible(false);
    _modifierInvisible = 0;
    BattleActorFX::SetModifierVisibilityBlink(0);

    // Read afresh, because BattleActorStatsChanged ignores changes made while the object was
    // inactive.
    _previousBP = GetBattleActor().BP();
    _fatigueFXUpdateTimeLeft = 0.0f;
    if (_castParticleSystemEmitter)
        _castParticleSystemEmitter->SetEnabled(false);

    _previousIsSeenByPlayer = IsSeenByPlayer();
    InitializeMaterialValues();
    UpdateBarrierFXVisibility();
}

void CharacterFX::InitializeOnce()
{
    // The exchange returns the old flag and sets it in one step, so later lives leave here and
    // keep the material copies and the cast emitter of the first.
    if (std::exchange(_isInitialized, true))
        return;

    InitializeMaterials();
    const BattleResources& resources = BattleResources::Instance();
    // An actor without a block range gets no block effects preloaded.
    if (GetBattleActor().Stats().BlockRange != BlockRange::None)
        TopUp(resources.Block());
    TopUp(resources.Fatigue());
    CreateCastEmitter();

    for (const Ref<Cloth>& cloth : GetComponentsInChildren<Cloth>()) {
        cloth->SetEnabled(false);
        cloth->SetEnabled(true);
    }
}

void CharacterFX::CreateCastEmitter()
{
    const BattleResources& resources = BattleResources::Instance();
    const auto original = GetBattleActor().IsHostileToPlayer() ? resources.CastEnemy() : resources.CastAlly();
    if (!original)
        return;

    // Hung beside this object under the shared parent, so scaling the body does not scale the
    // emitter. At a height of 2 it sits 1 above the parent's origin. The hostile or allied look is
    // settled here once.
    _castParticleSystemEmitter = Instantiate(*original, GetTransform().Parent(), true);
    Transform& emitter = _castParticleSystemEmitter->GetTransform();
    emitter.SetLocalPosition(Vectors::Up * (Height() * 0.5f));
    emitter.SetLocalScale(Vectors::One * FXRadius());
}

void CharacterFX::OnLateFrame()
{
    CharacterBaseFX::OnLateFrame();
    if (Sleep())
        return;

    UpdateMaterialColor();
    UpdateBarrierFXPosition();
    // The exchange stores this frame's sight and hands back the last one, so the barrier's
    // animators are touched only when sight changes. Changes of barrier points arrive through
    // BattleActorStatsChanged instead.
    if (const bool isSeen = IsSeenByPlayer(); std::exchange(_previousIsSeenByPlayer, isSeen) != isSeen)
        UpdateBarrierFXVisibility();
    if (_castParticleSystemEmitter)
        _castParticleSystemEmitter->SetEnabled(GetBattleActor().IsCasting());
    UpdateFatigueFX();
    UpdateVisiblityFX();
}

void CharacterFX::OnDisable()
{
    // Undoes what a life did to size and altitude, so that the next one from the pool starts from
    // the scale noted in OnCreate.
    GetTransform().SetLocalScale(_originalScale);
    SetModifierAltitude(0.0f);
}

void CharacterFX::OnDestroy()
{
    // The actor may already be gone at this point, and then there is nothing left to unsubscribe
    // from.
    BattleActor* actor = FindBattleActor();
    if (!actor)
        return;
    actor->PostHit.Remove(*this, &CharacterFX::BattleActorPostHit);
    actor->PostKilled.Remove(*this, &CharacterFX::BattleActorPostKilled);
    actor->StateChanged.Remove(*this, &CharacterFX::BattleActorStateChanged);
    actor->StatsChanged.Remove(*this, &CharacterFX::BattleActorStatsChanged);
}

bool CharacterFX::IsSeenByPlayer() const
{
    return GetBattleActor().Detection().IsSeenByPlayer();
}

Vector3 CharacterFX::HeadPosition() const
{
    if (_headTransform)
        return _headTransform->Position();
    // With a height of 2 and an altitude of 0.5, the estimate lies 2 * 0.66 + 0.5 = 1.82 above the
    // transform.
    return GetTransform().Position() + Vectors::Up * (Height() * HeadShareOfHeight + ActualAltitude());
}

Vector3 CharacterFX::GetPosition(FXPosition position) const
{
    // The lift applies only to a real head anchor. Without one, the base class decides, and the
    // estimate of HeadPosition is not used.
    if (position == FXPosition::Head && _headTransform)
        return HeadPosition() + Vectors::Up * HeadAnchorLift;
    return CharacterBaseFX::GetPosition(position);
}

float CharacterFX::GetHeight(FXPosition position) const
{
    // Includes the lift: an anchor at a world height of 1.7 gives 1.9.
    if (position == FXPosition::Head && _headTransform)
        return GetPosition(position).y;
    return CharacterBaseFX::GetHeight(position);
}

}  // namespace battle
