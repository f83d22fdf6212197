/*
 * Puts a scroll view back to a remembered position at each enable, through a routine that also
 * does the remembering on its first full run.
 */
#include "library/ui/reset_scroll_rect_on_enable.h"

#include "engine/data/type_builder.h"
#include "engine/ui/scroll_view.h"

namespace library {

using namespace engine;

void ResetScrollRectOnEnable::Describe(TypeBuilder<ResetScrollRectOnEnable>& type)
{
    type.Requires<ScrollView>();
}

void ResetScrollRectOnEnable::OnCreate()
{
    _scrollRect = RequireComponent<ScrollView>();
}

Routine ResetScrollRectOnEnable::ResetScrollPosition()
{
    if (_defaultScrollPosition)
        _scrollRect->SetNormalizedPosition(*_defaultScrollPosition);
    // Nothing is stored at the first enable, so the view is left alone and read one step later.
    // Once stored, the position is not overwritten by later scrolling.
    co_await NextStep();
    if (!_defaultScrollPosition)
        _defaultScrollPosition = _scrollRect->NormalizedPosition();
}

}  // namespace library
