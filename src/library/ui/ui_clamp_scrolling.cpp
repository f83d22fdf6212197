/*
 * Holds a scroll view at chosen edges. While enabled it listens to the view's value changes, and
 * when the position is at or past an edge with the velocity still heading outwards, it writes the
 * exact edge value back. The edges come from a list of flags that is merged anew at each check, so
 * a changed list takes effect at the next scroll.
 */
#include "library/ui/ui_clamp_scrolling.h"

#include "engine/data/type_builder.h"
#include "engine/ui/scroll_view.h"

namespace library {

using namespace engine;

void UIClampScrolling::Describe(TypeBuilder<UIClampScrolling>& type)
{
    type.Requires<ScrollView>();
    type.Field("_clamp", &UIClampScrolling::_clamp);
}

// Merges the list by bitwise or: Top (2) and Left (8) give 10. An empty list gives None, which
// clamps nothing.
ClampSide UIClampScrolling::Clamp() const
{
    Side sides = Side::None;
    for (Side side : _clamp)
        sides = sides | side;
    return sides;
}

void UIClampScrolling::OnEnable()
{
    // Without an enabled scroll view the component switches itself off, and nothing in this class
    // switches it on again.
    _scrollRect = GetComponent<ScrollView>();
    if (_scrollRect && _scrollRect->IsEnabled())
        _scrollRect->ValueChanged.Add(*this, &UIClampScrolling::OnScroll);
    else
        SetEnabled(false);
}

void UIClampScrolling::OnDisable()
{
    if (_scrollRect)
        _scrollRect->ValueChanged.Remove(*this, &UIClampScrolling::OnScroll);
}

void UIClampScrolling::OnScroll(Vector2 /*scroll*/)
{
    if (!_scrollRect)
        return;
    // An earlier handler may have moved the view since the event was raised.
    const Vector2 position = _scrollRect->NormalizedPosition();
    const Vector2 velocity = _scrollRect->Velocity();

    if (_scrollRect->IsVertical()) {
        // Position 1 is the top. At 1.05 a negative velocity leads further out, so the view is set
        // to 1; a positive one already leads back and is left alone.
        if (velocity.y < 0.0f && position.y >= 1.0f && Clamps(Side::Top))
            _scrollRect->SetVerticalPosition(1.0f);
        else if (velocity.y > 0.0f && position.y <= 0.0f && Clamps(Side::Bottom))
            _scrollRect->SetVerticalPosition(0.0f);
    }
    // Checked apart from the vertical axis, so an overshoot into a corner is corrected on both.
    if (_scrollRect->IsHorizontal()) {
        if (velocity.x > 0.0f && position.x <= 0.0f && Clamps(Side::Left))
            _scrollRect->SetHorizontalPosition(0.0f);
        else if (velocity.x < 0.0f && position.x >= 1.0f && Clamps(Side::Right))
            _scrollRect->SetHorizontalPosition(1.0f);
    }
}

}  // namespace library
