// An ability's two ground cursors: making them, and showing them over the steps of the action.

#include "battle/actions/ability_action_base.h"
#include "battle/battle_actor.h"
#include "battle/battle_host.h"
#include "battle/battle_resources.h"
#include "battle/hits/character_area_hit.h"
#include "battle/ui/arrow_cursor.h"
#include "battle/ui/circle_cursor.h"
#include "battle/ui/cone_cursor.h"
#include "battle/ui/rectangle_cursor.h"
#include "battle/ui/ring_cursor.h"
#include "engine/core/error.h"
#include "engine/scene/scene.h"

namespace battle {

using namespace engine;

namespace {

// Copies a shared original from the resources. A missing original fails at once with the ability's
// path, so the faulty setup can be found. The copy starts under the ability's transform, and
// CreateCursor moves it afterwards.
template <class Cursor>
Cursor& CopyCursor(Ref<Cursor> original, const Component& ability)
{
    if (!original)
        Fail("BattleResources lacks a cursor that the ability on \"{}\" needs", ability.GetObject().Path());
    return Instantiate(*original, &ability.GetTransform());
}

}  // namespace

void AbilityActionBase::CreateCursors(const BattleActor& source)
{
    // A second binding would otherwise leave the previous pair in the scene with nothing holding
    // it.
    DestroyCursors();
    if (source.Stats().Team == BattleActorTeam::Player)
        _aimCursor = CreateCursor(CursorRole::Aim);
    if (_dangerDisplay != AbilityCursorDangerDisplay::None)
        _dangerCursor = CreateCursor(CursorRole::Danger);
}

// Returns null when the shape is None, and the callers' later checks treat that as an ability
// without that cursor. The danger state is set once here, whereas an aim cursor gets its state at
// each UpdateAimCursor.
AbilityCursor* AbilityActionBase::CreateCursor(CursorRole role)
{
    AbilityCursor* cursor = CopyShape(role);
    if (!cursor)
        return nullptr;

    cursor->SetGameCharacterTargetProvider(this);
    if (role == CursorRole::Danger)
        cursor->SetDisplayState(AbilityCursorDisplayState::Danger);
    cursor->SetAimMode(_aimMode);
    cursor->SetUsesHighlight(_usesHighlight);
    cursor->SetHighlightingMode(_highlightingMode);
    cursor->SetCharacterAreaHitHighlighter(_characterAreaHitHighlighter.Get());
    cursor->SetHighlightFlying(_highlightFlying);
    if (role == CursorRole::Danger)
        cursor->SetDangerDisplay(_dangerDisplay);
    // A new cursor stays hidden until an aim, a cast or an execution displays it.
    cursor->Hide();

    // It places itself, and must not turn with the actor.
    const BattleHost* host = BattleHost::Current();
    // Without a current host the cursor gets no parent at all, which still detaches it from the
    // ability.
    cursor->GetTransform().SetParent(host ? host->WorldSpaceUIParent() : nullptr);
    return cursor;
}

// Picks the original by shape and role and sizes the copy. Sizes are read once, at creation, so a
// later change of ActualMaxRange does not reach a cursor made here.
AbilityCursor* AbilityActionBase::CopyShape(CursorRole role)
{
    const BattleResources& resources = BattleResources::Instance();
    const bool isAim = role == CursorRole::Aim;

    switch (_cursorShapeType) {
    case AbilityCursorShapeType::Circle: {
        auto& circle = CopyCursor(isAim ? resources.CircleAimCursor() : resources.CircleDangerCursor(), *this);
        circle.SetRadius(_radius);
        return &circle;
    }
    case AbilityCursorShapeType::Cone: {
        auto& cone = CopyCursor(isAim ? resources.ConeAimCursor() : resources.ConeDangerCursor(), *this);
        cone.SetRadius(ActualMaxRange());
        cone.SetAngle(_angle);
        return &cone;
    }
    case AbilityCursorShapeType::Rectangle: {
        auto& rectangle = CopyCursor(isAim ? resources.RectangleAimCursor() : resources.RectangleDangerCursor(), *this);
        rectangle.SetLength(_length);
        rectangle.SetWidth(_width);
        return &rectangle;
    }
    case AbilityCursorShapeType::Ring: {
        auto& ring = CopyCursor(isAim ? resources.RingAimCursor() : resources.RingDangerCursor(), *this);
        ring.SetRadius(ActualMaxRange());
        ring.SetWidth(_width);
        return &ring;
    }
    case AbilityCursorShapeType::Arrow: {
        if (isAim) {
            auto& arrow = CopyCursor(resources.ArrowAimCursor(), *this);
            arrow.SetLength(ActualMaxRange());
            arrow.SetWidth(_width);
            return &arrow;
        }
        // An arrow's danger is deliberately the whole lane.
        auto& lane = CopyCursor(resources.RectangleDangerCursor(), *this);
        // The aim side uses a real arrow cursor, while the danger side reuses the rectangle
        // original, switched to its arrow mode and stretched over the full range.
        lane.SetMode(RectangleCursor::ModeType::Arrow);
        lane.SetLength(ActualMaxRange());
        lane.SetWidth(_width);
        return &lane;
    }
    default: return nullptr;
    }
}

void AbilityActionBase::DestroyCursors()
{
    for (Ref<AbilityCursor>* cursor : {&_aimCursor, &_dangerCursor}) {
        // The whole object goes, not just the cursor component. Resetting the reference afterwards
        // lets this run again, or before any cursor exists, without effect.
        if (*cursor)
            Destroy((*cursor)->GetObject());
        cursor->Reset();
    }
}

// The checks run by priority: an unusable aim hides any news of the cast, and a suspended cast is
// reported even when its progress is full. With a cast time of 2, a casting source shows progress
// at 1.2 and Available at 2.
AbilityCursorDisplayState AbilityActionBase::AimState(bool isUsable) const
{
    using enum AbilityCursorDisplayState;
    if (!isUsable)
        return Unavailable;
    if (!RequireCast())
        return Available;
    if (!RequireSource().IsCasting())
        return CastingSuspended;
    return _currentCastTime < _castTime ? CastingInProgress : Available;
}

void AbilityActionBase::UpdateAimCursor(bool isUsable)
{
    // The team is checked at each update as well as at creation, so an actor that has left the
    // player's team no longer refreshes its aim.
    if (!_aimCursor || RequireSource().Stats().Team != BattleActorTeam::Player)
        return;
    _aimCursor->SetDisplayState(AimState(isUsable));
    _aimCursor->Display();
}

void AbilityActionBase::UpdateDangerCursor()
{
    if (!_dangerCursor || !RequireSource().IsCasting())
        return;
    // Where a predicted aim will land is not known until it lets go of the character.
    if (AimPredictPosition() && TargetCharacter() && AimMode() != ActionAimMode::Self)
        return;
    // A cast time of 0 or less does not pass this test, since progress is at least 0. Abilities
    // without a cast show their danger from UpdateCursorsForStep instead.
    if (CurrentCastTime() < CastTime())
        _dangerCursor->Display(CurrentCastTime());
}

void AbilityActionBase::UpdateCursorsForStep()
{
    // Only an execution hides the aim: a repeated aim passes through None each time.
    if (_aimCursor && Step() == ActionStep::Executing)
        _aimCursor->Hide();
    if (!_dangerCursor)
        return;

    // PreExecuting fixes how long the danger lasts, before UpdateDangerCursor displays it. Steps
    // other than Executing hide it, which also clears a cancelled order. On Executing, a cast
    // ability keeps what its cast displayed, while one without a cast starts its display at 0,
    // provided the duration is above 0.
    if (Step() == ActionStep::PreExecuting)
        _dangerCursor->SetDangerDuration(EvaluateReachTargetTime(true));
    else if (Step() != ActionStep::Executing)
        _dangerCursor->Hide();
    else if (!RequireCast() && _dangerCursor->DangerDuration() > 0.0f)
        _dangerCursor->Display(0.0f);
}

}  // namespace battle
