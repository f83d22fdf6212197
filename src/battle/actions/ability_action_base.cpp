/*
 * Runs the shared part of an ability whose settings are plain data: checking targets by effect
 * tags, building up the cast and driving the ground cursors. SetSource binds the actor and makes
 * the cursors. OnLateFrame then advances the cast before the base class runs its frame, while Aim,
 * UpdatePreExecutingStep and OnActionStepChanged pass each change of aim or step on to the
 * cursors. The cast progress in _currentCastTime links these parts: UpdateCast fills and drains
 * it, DelayCast sets it back, and entering Executing clears it.
 */
#include "battle/actions/ability_action_base.h"

#include "battle/battle_actor.h"
#include "battle/battle_actor_effects.h"
#include "battle/effects/effect_tag.h"
#include "battle/hits/character_area_hit.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"

#include <algorithm>

namespace battle {

using namespace engine;

namespace {

constexpr float MaxCooldownDuration = 100000.0f;  // seconds
constexpr float UndelayableCastTime = 1.0f;       // seconds at the end of a cast

bool Passes(const BattleActor& actor, const MatchingEffectTags& required, const MatchingEffectTags& forbidden)
{
    const std::uint32_t mask = actor.Effects().GetTagMask();
    return required.Match(mask, true) && !forbidden.Match(mask, false);
}

}  // namespace

// Only settings are registered here. The cast progress and the two cursors are runtime state and
// stay out of the data.
void AbilityActionBase::Describe(TypeBuilder<AbilityActionBase>& type)
{
    type.Field("_castTime", &AbilityActionBase::_castTime);
    type.Field("_spCost", &AbilityActionBase::_spCost);
    type.Field("_cooldownDurationMinMax", &AbilityActionBase::_cooldownDurationMinMax);
    type.Field("_setCooldownAtStart", &AbilityActionBase::_setCooldownAtStart);
    type.Field("_decisionWeight", &AbilityActionBase::_decisionWeight);
    type.Field("_lineOfSightConstraint", &AbilityActionBase::_lineOfSightConstraint);
    type.Field("_range", &AbilityActionBase::_range);
    type.Field("_requiredTagsOnSource", &AbilityActionBase::_requiredTagsOnSource);
    type.Field("_forbiddenTagsOnSource", &AbilityActionBase::_forbiddenTagsOnSource);
    type.Field("_requiredTagsOnTarget", &AbilityActionBase::_requiredTagsOnTarget);
    type.Field("_forbiddenTagsOnTarget", &AbilityActionBase::_forbiddenTagsOnTarget);
    type.Field("_aimMode", &AbilityActionBase::_aimMode);
    type.Field("_stopTargetAimingDuration", &AbilityActionBase::_stopTargetAimingDuration);
    type.Field("_aimAlwaysSeeTarget", &AbilityActionBase::_aimAlwaysSeeTarget);
    type.Field("_aimPredictPosition", &AbilityActionBase::_aimPredictPosition);
    type.Field("_aimAvoidObstacles", &AbilityActionBase::_aimAvoidObstacles);
    type.Field("_aimRandomRadius", &AbilityActionBase::_aimRandomRadius);
    type.Field("_cursorShapeType", &AbilityActionBase::_cursorShapeType);
    type.Field("_usesHighlight", &AbilityActionBase::_usesHighlight);
    type.Field("_highlightingMode", &AbilityActionBase::_highlightingMode);
    type.Field("_characterAreaHitHighlighter", &AbilityActionBase::_characterAreaHitHighlighter);
    type.Field("_highlightFlying", &AbilityActionBase::_highlightFlying);
    type.Field("_angle", &AbilityActionBase::_angle);
    type.Field("_radius", &AbilityActionBase::_radius);
    type.Field("_width", &AbilityActionBase::_width);
    type.Field("_length", &AbilityActionBase::_length);
    type.Field("_dangerDisplay", &AbilityActionBase::_dangerDisplay);
}

void AbilityActionBase::SetSource(BattleActor* source)
{
    // The base class goes first, so the action is bound before CreateCursors sizes the cursors. A
    // null source makes no cursors.
    BattleAction::SetSource(source);
    if (source)
        CreateCursors(*source);
}

void AbilityActionBase::DelayCast(float duration)
{
    // With a cast time of 3 and progress of 1.5, a delay of 2 gives -0.5, which is raised to 0. At
    // progress 2.5 only 0.5 seconds remain, so nothing changes.
    if (CastTime() - _currentCastTime >= UndelayableCastTime)
        _currentCastTime = std::max(_currentCastTime - duration, 0.0f);
}

float AbilityActionBase::CooldownDuration() const
{
    return std::min(_cooldownDurationMinMax.GetRandom(), MaxCooldownDuration);
}

bool AbilityActionBase::CanTarget(BattleActor& character) const
{
    // The source is tested first, so a source with the wrong tags rejects every character,
    // whatever tags the character has.
    return Passes(RequireSource(), _requiredTagsOnSource, _forbiddenTagsOnSource) &&
           Passes(character, _requiredTagsOnTarget, _forbiddenTagsOnTarget);
}

bool AbilityActionBase::Aim(Vector3 targetPosition, bool cancelling)
{
    const bool canExecute = BattleAction::Aim(targetPosition, cancelling);
    // Cancelling shows the cursor as unavailable, yet the caller still gets the base class's own
    // answer.
    UpdateAimCursor(canExecute && !cancelling);
    return canExecute;
}

void AbilityActionBase::UpdatePreExecutingStep()
{
    UpdateDangerCursor();
    BattleAction::UpdatePreExecutingStep();
}

void AbilityActionBase::OnActionStepChanged(ActionStep previousStep)
{
    BattleAction::OnActionStepChanged(previousStep);

    // Falling to None from Recovering is the normal end. From another step the action was cut
    // short, so its animation must be stopped.
    if (Step() == ActionStep::None && previousStep != ActionStep::Recovering && Source())
        StopAnimation(true);
    UpdateCursorsForStep();
    // Executing uses up the cast. An order cancelled before that keeps its progress, which
    // UpdateCast then drains.
    if (Step() == ActionStep::Executing)
        _currentCastTime = 0.0f;
}

void AbilityActionBase::UpdateCast()
{
    const bool isPreparing = Step() == ActionStep::Aiming || Step() == ActionStep::PreExecuting;
    // Cast speed scales the gain but not the loss: at speed 1.5 a frame of 0.1 seconds adds 0.15
    // or removes 0.1. The cap at _castTime lets the progress meet the full cast exactly.
    if (isPreparing && RequireSource().IsCasting())
        _currentCastTime = std::min(_currentCastTime + Time::Delta() * Source()->Stats().ActualCastSpeed(), _castTime);
    else
        _currentCastTime = std::max(_currentCastTime - Time::Delta(), 0.0f);
}

void AbilityActionBase::OnEnable()
{
    // Only the step starts afresh here; _currentCastTime keeps its value.
    SetStep(ActionStep::None);
}

void AbilityActionBase::OnLateFrame()
{
    if (RequireCast())
        UpdateCast();
    BattleAction::OnLateFrame();
}

void AbilityActionBase::OnDestroy()
{
    // CreateCursor moves the cursors out from under the ability, so they have to be destroyed
    // explicitly.
    DestroyCursors();
}

}  // namespace battle
