#pragma once

#include "engine/scene/component.h"
#include "library/ui/tall_screen.h"

namespace engine {
class RectTransform;
}

namespace library {

/// Moves a UI element, or its top and bottom edges, out of the screen's unsafe bands. It acts once, at creation, and
/// deliberately ignores later changes of the screen.
class UIScreenSafeLayout : public engine::Component {
public:
    static constexpr int ExecutionOrder = -10;
    /// Screen pixels kept free at an edge of a tall screen that reports no band.
    static constexpr float DefaultSafeMargin = 80.0f;
    static constexpr float ReferenceScreenRatio = TallScreenRatio;

    static void Describe(engine::TypeBuilder<UIScreenSafeLayout>& type);

protected:
    void OnCreate() override;

    /// Applies the margins afresh, from the layout found at creation.
    void EditorUpdateRect();

private:
    /// Shifts upwards, in canvas units: the top one is 0 or less.
    struct Margins {
        float Bottom = 0.0f;
        float Top = 0.0f;
    };

    void UpdateRect();
    void ApplySafeMargins(Margins safeMargins);
    void ResetRect();

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Vector2 _startOffsetMin;
    engine::Vector2 _startOffsetMax;
    engine::Ref<engine::RectTransform> _rootCanvasRectTransform;
};

}  // namespace library
