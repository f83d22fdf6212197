#pragma once

#include "engine/core/async.h"
#include "engine/scene/component.h"
#include "engine/tweens/tween.h"

namespace engine {
class CanvasGroup;
}

namespace library {

/// Shows and hides a content panel with a short fade and zoom, on unscaled time. Its own object stays active.
///
/// The content needs a CanvasGroup, on itself or below.
class UIPopup : public engine::Component {
public:
    enum class DisplayStateType { Hidden = 0, Showing = 1, Shown = 2, Hiding = 3 };

    static constexpr float AnimationDuration = 1.0f / 6.0f;  // seconds
    static constexpr float HiddenScale = 1.1f;

    DisplayStateType DisplayState() const { return _displayState; }
    virtual bool CanShow() const { return !_content->IsActiveInHierarchy(); }
    virtual bool CanHide() const { return _content->IsActiveInHierarchy(); }

    /// Cannot turn a hide back: the content is on until that has ended.
    void Show();
    /// A show that is still running goes on, so the popup passes through Shown.
    void Hide();
    void HideInstant();

    // The waits look at the state once a frame, and Hidden also ends one for Hiding. When the popup is destroyed, a
    // routine ends and an answer never comes.
    engine::Routine WaitForShownCoroutine() const;
    engine::Routine WaitForHidingCoroutine() const;
    engine::Routine WaitForHiddenCoroutine() const;
    engine::Async<> WaitForShownAsync() const;
    engine::Async<> WaitForHidingAsync() const;

    static void Describe(engine::TypeBuilder<UIPopup>& type);

protected:
    virtual void OnShowing() {}
    virtual void OnShown() {}
    virtual void OnHiding() {}
    virtual void OnHidden() {}

    void OnCreate() override { LookHidden(); }

private:
    engine::CanvasGroup& ContentGroup() const;
    void LookHidden() const;
    void Animate(float alpha, float scale, DisplayStateType endState);
    void SetDisplayState(DisplayStateType state);
    void CoverRootCanvas() const;

    engine::Ref<engine::SceneObject> _content;
    bool _forceFullscreen = false;  // stretches the popup's own rectangle over the root canvas at each show

    DisplayStateType _displayState = DisplayStateType::Hidden;
    std::vector<engine::Tween> _sequences;  // since the last show
};

}  // namespace library
