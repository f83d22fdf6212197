/*
 * Makes a scroll view rest at whole multiples of its width. OnLateFrame lays the pages out again
 * when their number or the view's size has changed. The end of a drag picks a page through
 * GoToPage, which records it without moving anything; Coast then glides the content to RestingX.
 * The page width in all of this is _arrangedSize, which ArrangePages sets.
 */
#include "engine/ui/paged_view.h"

#include "engine/data/type_builder.h"
#include "engine/ui/toggle.h"

#include <algorithm>

namespace engine {

void PagedView::Describe(TypeBuilder<PagedView>& type)
{
    type.Base<ScrollView>();
    type.Field("_pagination", &PagedView::_pagination);
    type.Field("_currentPage", &PagedView::_currentPage);
    type.Field("_snapTime", &PagedView::_snapTime);
    type.Field("_flickSpeed", &PagedView::_flickSpeed);
    type.Field("PageChanged", &PagedView::PageChanged);
    type.Method("GoToPage", &PagedView::GoToPage);
}

int PagedView::PageCount() const
{
    return Content() ? Content()->GetTransform().ChildCount() : 0;
}

void PagedView::GoToPage(int page)
{
    // With no pages the upper bound is -1, and the outer max still makes it page 0.
    page = std::max(0, std::min(page, PageCount() - 1));
    if (page == _currentPage)
        return;
    _currentPage = page;
    ShowDots();
    PageChanged.Raise(page);
}

void PagedView::OnEndDrag(const PointerEvent& event)
{
    // Taken before the base call, which may end the drag.
    const bool wasDragging = IsDragging();
    ScrollView::OnEndDrag(event);
    if (!wasDragging || IsDragging() || !Content() || _arrangedSize.x <= 0.0f)
        return;

    // With pages 300 wide, content at -660 is at page 2.2: a slow release settles on 2, a flick to
    // the left, whose velocity is negative, on 3, and a flick to the right on 2.
    const float page = -Content()->AnchoredPosition().x / _arrangedSize.x;
    const float speed = -Velocity().x / _arrangedSize.x;
    if (std::abs(speed) < _flickSpeed)
        GoToPage(RoundToInt(page));
    else
        GoToPage(speed > 0.0f ? CeilToInt(page) : FloorToInt(page));
}

void PagedView::OnEnable()
{
    // No page count equals -1, so the next late frame that finds a content arranges the pages
    // afresh.
    _arrangedCount = -1;
}

void PagedView::OnLateFrame()
{
    if (Content() && (PageCount() != _arrangedCount || ViewRect().Size() != _arrangedSize))
        ArrangePages();
    ScrollView::OnLateFrame();
}

void PagedView::Coast(float deltaTime)
{
    constexpr float RestingDistance = 0.05f;

    float x = Content()->AnchoredPosition().x;
    float speed = Velocity().x;
    x = SmoothDamp(x, RestingX(), speed, _snapTime, Infinity, deltaTime);
    // Damping nears its goal ever more slowly, so the last bit is cut short and the speed cleared.
    const bool hasArrived = std::abs(x - RestingX()) < RestingDistance;
    Content()->SetAnchoredPosition({hasArrived ? RestingX() : x, 0.0f});
    SetVelocity({hasArrived ? 0.0f : speed, 0.0f});
}

void PagedView::ArrangePages()
{
    _arrangedCount = PageCount();
    _arrangedSize = ViewRect().Size();
    const auto count = static_cast<float>(_arrangedCount);

    RectTransform& content = *Content();
    content.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    content.SetPivot({0.0f, 0.5f});
    content.SetSizeDelta({_arrangedSize.x * count, 0.0f});
    for (int i = 0; i < _arrangedCount; ++i) {
        if (auto* page = content.GetTransform().Child(i).GetObject().GetComponent<RectTransform>()) {
            page->SetAnchors({static_cast<float>(i) / count, 0.0f}, {static_cast<float>(i + 1) / count, 1.0f});
            page->SetAnchoredPosition({});
            page->SetSizeDelta({});
        }
    }

    // Clamps the page if pages have gone, and raises PageChanged in that case. For an unchanged
    // page it returns before it updates the dots, so ShowDots is called below as well.
    GoToPage(_currentPage);
    content.SetAnchoredPosition({RestingX(), 0.0f});
    ShowDots();
}

void PagedView::ShowDots()
{
    if (!_pagination)
        return;
    const std::vector<Ref<Toggle>> dots = _pagination->GetComponentsInChildren<Toggle>();
    // On first: a group would not let its only lit dot go off.
    if (_currentPage < Count(dots))
        dots[_currentPage]->SetOnSilently(true);
    for (int i = 0; i < Count(dots); ++i)
        dots[i]->SetOnSilently(i == _currentPage);
}

float PagedView::RestingX() const
{
    return -_arrangedSize.x * static_cast<float>(_currentPage);
}

}  // namespace engine
