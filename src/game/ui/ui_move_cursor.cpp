/*
 * Turns pointer positions into anchors for the joystick's base and knob, and the knob's offset
 * into a direction. SetUp finds the two parent rects and stores the base's home anchors; it runs
 * at creation, or earlier if a spawn or a cursor update comes first. The disabled and hidden
 * counts affect just the alpha.
 */
#include "game/ui/ui_move_cursor.h"

#include "engine/core/error.h"
#include "engine/data/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"

namespace game {

using namespace engine;

namespace {

constexpr Vector2 Centre{0.5f, 0.5f};
constexpr float DimmedAlpha = 0.5f;

RectTransform& ParentRectOf(const RectTransform& rect)
{
    RectTransform* parent = rect.ParentRect();
    if (!parent)
        Fail("{}: a UIMoveCursor needs a RectTransform on the parent of {}", rect.GetObject().Path(), rect.Name());
    return *parent;
}

}  // namespace

void UIMoveCursor::Describe(TypeBuilder<UIMoveCursor>& type)
{
    type.Requires<RectTransform>();
    type.Requires<CanvasGroup>();
    type.Field("_joystickCursor", &UIMoveCursor::_joystickCursor).Required();
}

void UIMoveCursor::OnCreate()
{
    SetUp();
}

void UIMoveCursor::OnDisable()
{
    Release();
}

void UIMoveCursor::SetUp()
{
    _canvasGroup = RequireComponent<CanvasGroup>();
    // The parent rect doubles as the mark that set-up is done: a second run could save anchors
    // that have already moved as the home ones.
    if (_joystickZoneSpawn)
        return;
    _joystickZone = RequireComponent<RectTransform>();
    _joystickZoneSpawn = ParentRectOf(*_joystickZone);
    _joystickCursorSpawn = ParentRectOf(*_joystickCursor);
    _defaultArchorMin = _joystickZone->AnchorMin();
    _defaultArchorMax = _joystickZone->AnchorMax();
}

void UIMoveCursor::SpawnJoystick(const PointerEvent& event)
{
    if (!_joystickZoneSpawn)
        SetUp();
    // A point that misses the area's plane counts as its pivot.
    SetPosition(event.PositionIn(*_joystickZoneSpawn));
    GetObject().SetActive(true);
    SetDirection(Vector2(0.0f));
}

Vector2 UIMoveCursor::UpdateCursorPosition(const PointerEvent& event)
{
    if (!_joystickZoneSpawn)
        SetUp();
    return SetDirection(event.PositionIn(*_joystickCursorSpawn));
}

void UIMoveCursor::SetPosition(Vector2 point)
{
    const RectTransform& area = *_joystickZoneSpawn;
    const Vector2 size = area.Size();
    const Vector2 pivot = area.Pivot();
    // Dividing by the size turns the offset from the pivot into a fraction of the area: 50 to the
    // right of a central pivot, in an area 200 wide, gives 0.25 + 0.5 = 0.75.
    const Vector2 anchor(Clamp01(point.x / size.x + pivot.x), Clamp01(point.y / size.y + pivot.y));
    _joystickZone->SetAnchors(anchor, anchor);
}

Vector2 UIMoveCursor::SetDirection(Vector2 point)
{
    const Vector2 travel = _joystickCursorSpawn->Size();
    // The greatest deflection that keeps the knob inside, as a fraction of half the width: a knob
    // 40 wide in an area of 100 leaves 1 - 0.4 = 0.6.
    const float limit = 1.0f - _joystickCursor->Size().x / travel.x;
    // A knob at least as wide as its travel area has no room to move: it stays centred, with no deflection.
    if (!(limit > 0.0f)) {
        _joystickCursor->SetAnchors(Centre, Centre);
        return Vector2(0.0f);
    }
    Vector2 deflection(2.0f * point.x / travel.x, 2.0f * point.y / travel.y);
    if (Length(deflection) > limit)
        deflection = Normalized(deflection) * limit;
    const Vector2 anchor = Centre + deflection / 2.0f;
    _joystickCursor->SetAnchors(anchor, anchor);
    // Scaled so that the limit itself reads as 1: with a limit of 0.6, a deflection of 0.3 returns
    // 0.5.
    return deflection / limit;
}

void UIMoveCursor::Release()
{
    // Before set-up nothing can have moved: the panel may release a cursor that never appeared.
    if (!_joystickZoneSpawn)
        return;
    _joystickZone->SetAnchors(_defaultArchorMin, _defaultArchorMax);
    _joystickCursor->SetAnchors(Centre, Centre);
}

void UIMoveCursor::SetDisabled(int count)
{
    _isDisabled = count;
    UpdateAlpha();
}

void UIMoveCursor::SetHidden(int count)
{
    _isHidden = count;
    UpdateAlpha();
}

void UIMoveCursor::UpdateAlpha()
{
    // Hidden wins over dimmed when both counts are above 0.
    _canvasGroup->SetAlpha(_isHidden > 0 ? 0.0f : _isDisabled > 0 ? DimmedAlpha : 1.0f);
}

}  // namespace game
