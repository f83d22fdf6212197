/*
 * Moves a marker after its target once per frame, with a smoothing that depends on how the target
 * was set. SetTarget records the target, its battle actor and the time of the change; the late
 * frame turns that time into a smooth time and hides the marker when the target is lost. A marker
 * coming from no target jumps into place, one coming from another target glides.
 */
#include "game/ui/ui_interactable_target.h"

#include "battle/battle_actor.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/rendering/material.h"
#include "engine/rendering/renderer.h"
#include "game/interactable/interactable.h"
#include "game/ui/game_ui.h"

namespace game {

using namespace engine;

void UIInteractableTarget::Describe(TypeBuilder<UIInteractableTarget>& type)
{
    type.Field("_renderer", &UIInteractableTarget::_renderer).Required();
    type.Field("_attackColor", &UIInteractableTarget::_attackColor);
}

void UIInteractableTarget::OnCreate()
{
    // The shared material is read here because SetAttacking later recolours the marker's own one.
    const Material* material = _renderer->SharedMaterial();
    if (!material)
        Fail("{}: the marker's renderer needs a material, whose colour is the resting one", GetObject().Path());
    _restColor = material->MainColor();
    GetTransform().SetParent(&GameUI::Instance().WorldSpaceTransform());
}

Interactable* UIInteractableTarget::Target() const
{
    return _target.Get();
}

battle::BattleActor* UIInteractableTarget::TargetActor() const
{
    return _targetActor.Get();
}

void UIInteractableTarget::SetTarget(Interactable* target)
{
    // By identity, so that a destroyed target can still be replaced by none.
    if (_target == Ref(target))
        return;
    battle::BattleActor* actor = target ? target->GetComponent<battle::BattleActor>() : nullptr;
    // Checked before any field changes, so a refused target leaves the present one marked.
    if (actor && !actor->IsAlive())
        return;

    _targetActor = actor;
    const bool hadTarget = _target.IsSet();
    _target = target;
    if (!target) {
        GetObject().SetActive(false);
        return;
    }
    if (!hadTarget) {
        GetTransform().SetPosition(target->TargetPosition());
        _smoothPositionVelocity = Vectors::Zero;
    }
    // With infinity the tightening below stays at 0, so a first target is followed with the full
    // glide time for as long as it is kept.
    _targetSetTime = hadTarget ? Time::Now() : Infinity;
    GetObject().SetActive(true);
}

void UIInteractableTarget::SetAttacking(bool attacking)
{
    _renderer->OwnMaterial().SetMainColor(attacking ? _attackColor : _restColor);
}

void UIInteractableTarget::OnLateFrame()
{
    if (!_target.IsSet())
        return;
    // A destroyed target would be read in every frame: it goes the way of a dead one.
    if (!_target || (_targetActor.IsSet() && !(_targetActor && _targetActor->IsAlive()))) {
        Hide();
        return;
    }

    // For a change at time 10 this is 0 until 11, 0.5 at 11.5 and 1 from 12 on, which makes the
    // smooth time 0.075, 0.0375 and 0.
    const float tightening = Clamp01(Time::Now() - _targetSetTime - GlideDuration);
    const float smoothTime = GlideTime + (0.0f - GlideTime) * tightening;
    Transform& transform = GetTransform();
    transform.SetPosition(SmoothDamp(transform.Position(), _target->TargetPosition(), _smoothPositionVelocity,
                                     smoothTime, Infinity, Time::Delta()));
}

void UIInteractableTarget::Hide()
{
    // With the target cleared, the next one counts as the first and is jumped to.
    _target = nullptr;
    GetObject().SetActive(false);
}

}  // namespace game
