#pragma once

#include "engine/scene/component.h"

namespace engine {
class CanvasGroup;
}

namespace library {
class Billboard;
}

namespace game {

/// A popup on a canvas in the scene. It shows, takes touches and faces the camera while this component is enabled.
///
/// It switches itself off at creation, and looks as its data says until the first show.
class UIWorldspacePopup : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<UIWorldspacePopup>& type);

protected:
    void OnCreate() override;
    void OnEnable() override { Display(true); }
    void OnDisable() override { Display(false); }

private:
    void Display(bool shown) const;

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<library::Billboard> _billboard;
};

}  // namespace game
