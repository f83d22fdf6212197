// What the character shows of hits, its death, its barrier and its fatigue.

#include "battle/animations/character_animation.h"
#include "battle/animator_hash.h"
#include "battle/battle.h"
#include "battle/battle_actor.h"
#include "battle/battle_host.h"
#include "battle/battle_resources.h"
#include "battle/fx/camera_shake_fx.h"
#include "battle/fx/character_fx.h"
#include "battle/fx/hit_fx.h"
#include "battle/fx/poolable_particle_fx.h"
#include "battle/hits/hit_result.h"
#include "battle/ui/ui_hit_popup.h"
#include "engine/animation/animator.h"
#include "engine/core/error.h"
#include "engine/core/time.h"
#include "engine/particles/particle_system.h"
#include "library/navigation/navigator.h"
#include "library/pooling/pool.h"

namespace battle {

using namespace engine;
using namespace library;

namespace {

constexpr float CurveLength = -1.0f;  // as a flash's duration
constexpr float MinFlashingHealShare = 0.05f;
constexpr CameraShakeFX CriticalShake{.Duration = 0.05f, .Magnitude = 0.25f, .Interval = 1.0f};
constexpr float DeathFXHeight = 0.5f;
// Sets both the pace of the fatigue checks and the length of one particle run, so a run lasts
// until the next check restarts it.
constexpr float FatigueInterval = 0.5f;  // seconds
constexpr ParticleBurst FatigueBursts[] = {{.Count = 5}};

bool IsOnPlayerTeam(const BattleActor& actor)
{
    return actor.Stats().Team == BattleActorTeam::Player;
}

}  // namespace

// Sorts a hit into what the body shows: damage goes to ShowDamage, a block to ShowBlock, and a
// large enough heal to a green flash. The popup is offered for all of them, and DisplayHitPopup
// filters it.
void CharacterFX::BattleActorPostHit(BattleActor& sender, const HitResult& hitResult, Vector3 damagePosition,
                                     BattleActor* source)
{
    if (IsDamage(hitResult.Element)) {
        // A blocked or missed hit, or one without damage, moves neither the body nor the barrier.
        if (!hitResult.BlockedOrMissed() && hitResult.Damage() > 0)
            ShowDamage(hitResult.IsCritical, source);
        if (hitResult.Detail == HitResultDetail::Blocked)
            ShowBlock(damagePosition);
    } else if (hitResult.Element == HitElement::RegenHP) {
        // Deliberately a share of the health before any scaling.
        const float share = static_cast<float>(hitResult.Regen()) / static_cast<float>(sender.Stats().MaxHPBase);
        if (share > MinFlashingHealShare)
            Flash(BattleResources::Instance().SoftFlash(), Colors::Green, CurveLength);
    }
    DisplayHitPopup(sender, hitResult, damagePosition, source);
}

void CharacterFX::DisplayHitPopup(const BattleActor& target, const HitResult& hitResult, Vector3 damagePosition,
                                  const BattleActor* source)
{
    if (!Battle::Instance().DebugMode() || !hitResult.DisplayHit || !target.Detection().IsSeenByPlayer())
        return;
    // Damage between two actors that are not the player gets no popup, whereas other elements,
    // such as healing, still do.
    if (!BattleActor::IsPlayer(source) && !BattleActor::IsPlayer(&target) && IsDamage(hitResult.Element))
        return;
    const library::Navigator& navigator = target.GetNavigator();
    // With a source, the popup's direction runs from the target's centre to the point of damage.
    // Without one, it points opposite to the way the target faces.
    UIHitPopup::Display(target, source ? damagePosition - navigator.PositionCenter() : -navigator.GetDirection(),
                        hitResult);
}

void CharacterFX::ShowDamage(bool isCritical, const BattleActor* source)
{
    // Tests the points from before the hit, so the hit that breaks a barrier still counts as one
    // on the barrier: with 10 points left and 15 damage, the shell reacts and the body does not
    // flash.
    if (_previousBP > 0) {
        for (const Ref<Animator>& part : _barrierFXAnimators) {
            if (part)
                part->SetTrigger(AnimatorHash::Hit);
        }
    } else if (source) {
        const BattleResources& resources = BattleResources::Instance();
        Flash(isCritical ? resources.HeavyFlash() : resources.FastFlash(),
              IsOnPlayerTeam(GetBattleActor()) ? Colors::Red : Colors::White, CurveLength);
        // The first team check, for the colour, looks at the victim. This one looks at the
        // attacker, so the camera shakes for critical hits dealt by the player's team and not for
        // those it takes.
        if (isCritical && IsOnPlayerTeam(*source))
            CriticalShake.Play();
    }
}

void CharacterFX::ShowBlock(Vector3 damagePosition) const
{
    const Ref<HitFX> original = BattleResources::Instance().Block();
    if (!original)
        return;

    BattleActor& actor = GetBattleActor();
    HitFX& block = Pool::Instance().Spawn(*original);
    // Turned towards the damage before StartFX, because StartFX notes the current rotation as the
    // one to hold while following a position.
    block.GetTransform().SetLocalRotation(LookRotation(damagePosition - actor.GetNavigator().PositionCenter()));
    block.StartFX(actor, nullptr);
}

void CharacterFX::BattleActorPostKilled()
{
    // The player's body deliberately stays as it is.
    if (!IsOnPlayerTeam(GetBattleActor()))
        StartRoutine(Die());
}

// Plays the die animation, waits it out, leaves a death effect behind and then gives the character
// back. An empty effect slot skips only the effect. The side is read after the wait, so it is the
// one that holds at the end.
Routine CharacterFX::Die()
{
    if (Animator* animator = BodyAnimator())
        animator->SetTrigger(AnimatorHash::Die);
    co_await Wait(DeathDuration);

    if (const auto& original = GetBattleActor().IsHostileToPlayer() ? _deathFXEnemy : _deathFXAlly) {
        const BattleHost* host = BattleHost::Current();
        // Parented to the host and not to this character, which goes back to the pool right below.
        Pool::Instance().Spawn(*original, GetTransform().Position() + Vectors::Up * DeathFXHeight, NoRotation,
                               host ? &host->DeathFXParent() : nullptr);
    }
    // Comes last, since everything above still needs this object's transform and actor.
    UnspawnCharacter();
}

Animator* CharacterFX::BodyAnimator() const
{
    const CharacterAnimation* animation = GetBattleActor().GetCharacterAnimation();
    return animation ? animation->GetAnimator() : nullptr;
}

void CharacterFX::BattleActorStateChanged(BattleActor& sender)
{
    // The subscription lasts from creation to destruction, so this can also be called while the
    // character is inactive.
    if (!GetObject().IsActiveInHierarchy() || sender.IsAlive())
        return;
    // On a seen actor highlighting outranks the other overlay colours, so it would cover the flash
    // of the dying body.
    SetHighlighting(0.0f);
    // UpdateFatigueFX returns early for an actor that is not alive, so it would never stop the
    // effect itself.
    StopFatigueFX();
}

void CharacterFX::BattleActorStatsChanged(BattleActor& sender)
{
    // Nothing is lost by ignoring this, because OnEnable reads the barrier points and refreshes
    // the barrier again.
    if (!GetObject().IsActiveInHierarchy())
        return;
    _previousBP = sender.BP();
    UpdateBarrierFXVisibility();
}

/// The field stays with the character for all its lives.
void CharacterFX::InitializeBarrierFX()
{
    const Ref<PoolItem> original = BattleResources::Instance().BarrierFieldPrefab();
    if (!original)
        return;

    PoolItem& field = original->Spawn();
    _barrierFXTransform = field.GetTransform();
    // Hung on the actor and not on this child, so the body's own scale and altitude do not move
    // it.
    _barrierFXTransform->SetParent(&GetBattleActor().GetTransform());
    _barrierFXTransform->SetLocalScale(Vectors::One * FXRadius());

    const auto parts = field.GetComponentsInChildren<Animator>(Search::IncludeInactive);
    if (parts.size() < _barrierFXAnimators.size())
        Fail("The barrier field '{}' needs two animators", original->Name());
    // The order of the animators in the prefab decides their roles, and inactive ones count too.
    // Further animators are ignored.
    _barrierFXAnimators = {parts[0], parts[1]};
    UpdateBarrierFXPosition();
}

void CharacterFX::UpdateBarrierFXVisibility()
{
    const bool isActivated = GetBattleActor().BP() > 0;
    // Built at the first sight of barrier points, so a character that never has any never gets a
    // field. Later the field is shown and hidden through its animators alone.
    if (isActivated && !_barrierFXTransform)
        InitializeBarrierFX();

    const bool isSeen = IsSeenByPlayer();
    for (const Ref<Animator>& part : _barrierFXAnimators) {
        if (!part)
            continue;
        part->SetBool(AnimatorHash::Visible, isSeen);
        part->SetBool(AnimatorHash::Activated, isActivated);
        // A hit trigger still waiting would otherwise play when the barrier next appears.
        if (!isActivated || !isSeen)
            part->ResetTrigger(AnimatorHash::Hit);
    }
}

void CharacterFX::UpdateBarrierFXPosition() const
{
    if (!_barrierFXTransform)
        return;
    _barrierFXTransform->SetLocalPosition(Vectors::Up * CenterHeight());

    // Inside the scaled field, this keeps the second part level with the actor's feet.
    if (_barrierFXAnimators[1] && FXRadius() != 0.0f) {
        // The field is scaled by the radius, so the offset is divided by it to cancel that. With a
        // centre height of 1 and a radius of 0.5 the offset is 2, which the scale turns back into
        // 1. The check above keeps a zero radius out of the division.
        const float offset = CenterHeight() / FXRadius();
        _barrierFXAnimators[1]->GetTransform().SetLocalPosition({0.0f, -offset, offset});
    }
}

void CharacterFX::UpdateFatigueFX()
{
    BattleActor& actor = GetBattleActor();
    if (!actor.IsAlive())
        return;
    _fatigueFXUpdateTimeLeft -= Time::Delta();
    if (_fatigueFXUpdateTimeLeft > 0.0f)
        return;
    // Adds to the remainder, so a late frame shortens the next wait and the checks keep their
    // average pace.
    _fatigueFXUpdateTimeLeft += FatigueInterval;

    if (!actor.IsFatigued()) {
        StopFatigueFX();
        return;
    }
    // Starts a new copy only if the last one is no longer ours. Otherwise the running copy is just
    // restarted below.
    if (!RunningFatigueFX()) {
        const Ref<HitFX> original = BattleResources::Instance().Fatigue();
        if (!original)
            return;
        _fatigueFX = Pool::Instance().Spawn(*original);
        // Read after Spawn, because enabling the copy raises its count.
        _fatigueFXSpawnCount = _fatigueFX->SpawnCount();
        _fatigueFX->StartFX(actor, nullptr);
    }

    auto& particles = _fatigueFX->RequireComponent<ParticleSystem>();
    // Cleared and played anew at each check, so a fatigued actor gives off one burst of five
    // particles every half second.
    particles.StopAndClear();
    particles.SetDuration(FatigueInterval);
    particles.SetBursts(FatigueBursts);
    particles.Play();
}

/// A copy that has ended by itself may by now play on somebody else.
HitFX* CharacterFX::RunningFatigueFX() const
{
    HitFX* fx = _fatigueFX.Get();
    // With a noted count of 3, a copy that has gone back and been spawned again stands at 4 and no
    // longer matches.
    return fx && !fx->IsUnspawned() && fx->SpawnCount() == _fatigueFXSpawnCount ? fx : nullptr;
}

void CharacterFX::StopFatigueFX()
{
    if (HitFX* fx = RunningFatigueFX())
        fx->StopFX();
    // Dropped even if the copy was no longer ours, so the next fatigue begins with a new one.
    _fatigueFX.Reset();
}

}  // namespace battle
