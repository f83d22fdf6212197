#pragma once

#include "engine/ui/scroll_view.h"

namespace engine {

/// A horizontal scroll view that comes to rest on whole pages.
///
/// The pages are the content's children, which it lays side by side, each the size of the view. The toggles under the
/// pagination object are the page dots: it keeps the current page's one on, without raising their events.
class PagedView final : public ScrollView {
public:
    /// Raised with the new page as soon as the view starts for it.
    Event<int> PageChanged;

    PagedView() { SetAxes(true, false); }

    SceneObject* Pagination() const { return _pagination.Get(); }
    int PageCount() const;
    int CurrentPage() const { return _currentPage; }
    /// Glides to the page, or to the nearest that there is.
    void GoToPage(int page);

    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& /*event*/) override {}

    static void Describe(TypeBuilder<PagedView>& type);

protected:
    void OnEnable() override;
    void OnLateFrame() override;
    void Coast(float deltaTime) override;

private:
    void ArrangePages();
    void ShowDots();
    float RestingX() const;

    Ref<SceneObject> _pagination;
    int _currentPage = 0;
    float _snapTime = 0.09f;   // seconds
    float _flickSpeed = 0.6f;  // pages a second from which a short drag turns the page

    Vector2 _arrangedSize;
    int _arrangedCount = -1;
};

}  // namespace engine
