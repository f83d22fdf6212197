#pragma once

#include "engine/core/async.h"
#include "engine/scene/component.h"

#include <optional>
#include <string>

namespace engine {
class Button;
}  // namespace engine

namespace game {

/// Asks the player to rate the game, and opens its store page on a yes. The game decides when to ask.
class UIAppRatingRequestPopup final : public engine::Component {
public:
    /// Whether the popup may show at all. This is not the component's enabled flag.
    bool Enabled = true;

    /// Answers true for a yes, and false at once while not `Enabled`. Calls made while it is asking share one answer.
    engine::Async<bool> Show();
    /// Answers no. A popup that is deactivated in any other way keeps its question open.
    void Hide();
    /// Shows the popup and logs the answer.
    void DebugShow();

    engine::Button& NoButton() const;

    static void Describe(engine::TypeBuilder<UIAppRatingRequestPopup>& type);

protected:
    void OnCreate() override;

private:
    void Rate();
    void Answer(bool rates);

    std::string _storeURL;
    engine::Ref<engine::Button> _yesButton;
    engine::Ref<engine::Button> _noButton;
    std::optional<engine::Async<bool>> _showTask;
};

}  // namespace game
