#pragma once

#include "engine/scene/component.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

/// The screen after a victory: the reward, and the button to the next level.
class UILevelEnd final : public engine::Component {
public:
    void SetCoin(int reward);
    /// Changes only the wording: the button does the same either way.
    void SetIsGameCompleted(bool completed);

    engine::Button& NextButton() const;

    static void Describe(engine::TypeBuilder<UILevelEnd>& type);

protected:
    void OnCreate() override;

private:
    void Next();

    engine::Ref<engine::Label> _title;
    engine::Ref<engine::Label> _coinText;
    engine::Ref<engine::Button> _nextButton;
    engine::Ref<engine::Label> _nextButtonText;
};

}  // namespace game
