#pragma once

#include "engine/scene/component.h"

namespace engine {
class Button;
class Label;
class PagedView;
}  // namespace engine

namespace game {

/// Pages of explanation with a dot for each, and one button that turns them and closes the last.
///
/// The paged view's pagination holds exactly one toggle, the model of the dots.
class UITutorialPopup final : public engine::Component {
public:
    /// Seconds of game time after a page change, so that a tap meant for one page does not skip the next.
    static constexpr float LockDuration = 0.5f;

    /// Whether it has ever been closed from its last page. The popup itself never asks.
    bool IsDone() const;
    void SetDone(bool done) const;

    static void Describe(engine::TypeBuilder<UITutorialPopup>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void MakeDots();
    void Advance();
    void OnStepChanged(int stepIndex);
    engine::Routine LockButton();

    std::string _saveKey;
    engine::Ref<engine::PagedView> _scrollView;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Label> _buttonText;

    int _stepCount = 0;
};

}  // namespace game
