/*
 * Shifts a rectangle clear of the bands outside the screen's safe area. Creation stores the
 * original offsets and the root canvas; then the margins are worked out in pixels, converted to
 * canvas units and applied according to the anchors. Applying adds to the current layout, so a
 * second pass must first restore the stored offsets, as EditorUpdateRect does.
 */
#include "library/ui/ui_screen_safe_layout.h"

#include "engine/core/log.h"
#include "engine/data/type_builder.h"
#include "engine/ui/canvas.h"

namespace library {

using namespace engine;

void UIScreenSafeLayout::Describe(TypeBuilder<UIScreenSafeLayout>& type)
{
    type.Requires<RectTransform>();
}

void UIScreenSafeLayout::OnCreate()
{
    const Transform* parent = GetTransform().Parent();
    if (!parent)
        Fail("{} lies under no canvas", Name());

    _rectTransform = RequireComponent<RectTransform>();
    _startOffsetMin = _rectTransform->OffsetMin();
    _startOffsetMax = _rectTransform->OffsetMax();
    // The search starts at the parent, so a canvas on this very object is passed over; that is why
    // a parent is required.
    _rootCanvasRectTransform = Canvas::Above(*parent).RootCanvas().GetRectTransform();
    UpdateRect();
}

void UIScreenSafeLayout::EditorUpdateRect()
{
    ResetRect();
    UpdateRect();
}

void UIScreenSafeLayout::UpdateRect()
{
    const auto screenHeight = static_cast<float>(Screen::Height());
    const Rect safeArea = Screen::SafeArea();
    // On a screen 2400 pixels high with a safe area from 60 to 2300, the bottom margin is 60 and
    // the top one -100.
    Margins margins{safeArea.Min.y, safeArea.Max().y - screenHeight};
    if (IsScreenTall()) {
        // Less than a pixel counts as no band. On screens that are not tall, such a margin stays
        // as it is.
        if (std::abs(margins.Bottom) < 1.0f)
            margins.Bottom = DefaultSafeMargin;
        if (std::abs(margins.Top) < 1.0f)
            margins.Top = -DefaultSafeMargin;
    }

    // A root canvas 1200 units high on those 2400 pixels gives 0.5, which turns the margins into
    // 30 and -50.
    const float unitsPerPixel = _rootCanvasRectTransform->SizeDelta().y / screenHeight;
    if (std::abs(unitsPerPixel - 1.0f) > 0.001f)
        margins = {margins.Bottom * unitsPerPixel, margins.Top * unitsPerPixel};
    ApplySafeMargins(margins);
}

void UIScreenSafeLayout::ApplySafeMargins(Margins safeMargins)
{
    RectTransform& rect = *_rectTransform;
    const float upperAnchor = rect.AnchorMax().y;
    // Anchors that lie apart vertically mean a stretched element, whose two edges each take their
    // own margin. With a single anchor height the whole element moves instead.
    if (std::abs(upperAnchor - rect.AnchorMin().y) > 0.001f) {
        rect.SetOffsetMin(rect.OffsetMin() + Vector2(0.0f, safeMargins.Bottom));
        rect.SetOffsetMax(rect.OffsetMax() + Vector2(0.0f, safeMargins.Top));
    } else if (std::abs(upperAnchor - 0.5f) < 0.01f) {
        Log::Warning("This element is centered, {0} component is useless here and should be removed",
                     "UIScreenSafeLayout");
    } else {
        // An anchor at 1 takes the top margin and moves down; one at 0 takes the bottom margin and
        // moves up.
        const float shift = upperAnchor > 0.5f ? safeMargins.Top : safeMargins.Bottom;
        rect.SetAnchoredPosition(rect.AnchoredPosition() + Vector2(0.0f, shift));
    }
}

void UIScreenSafeLayout::ResetRect()
{
    _rectTransform->SetOffsetMin(_startOffsetMin);
    _rectTransform->SetOffsetMax(_startOffsetMax);
}

}  // namespace library
