#pragma once

#include "engine/math/color.h"
#include "engine/ui/canvas_part.h"
#include "engine/ui/pointer_event.h"

namespace engine {

class Sprite;

/// The base of buttons and toggles: it can be pressed or locked, and looks it.
///
/// A look swaps the face's sprite where one is given, and tints the face otherwise.
class Control : public CanvasPart, public PressHandler {
public:
    static constexpr float SubmitFlashDuration = 0.06f;  // unscaled seconds

    /// The control's own flag.
    bool IsInteractable() const { return _isInteractable; }
    void SetInteractable(bool interactable);
    /// Active, enabled, interactable, and under no locked canvas group.
    bool IsUsable() const;
    bool IsPressed() const { return _pressCount > 0; }

    /// Acts as a click does, and briefly looks pressed. Does nothing unless usable.
    void Submit();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

    static void Describe(TypeBuilder<Control>& type);

protected:
    Control() = default;

    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;

    virtual void Activate() = 0;

private:
    enum class Look { Normal, Pressed, Disabled };

    Look CurrentLook() const;
    void ShowLook(Look look);

    bool _isInteractable = true;
    Ref<Graphic> _face;  // the object's own graphic when unset
    Ref<Sprite> _pressedSprite;
    Ref<Sprite> _disabledSprite;
    Color _pressedTint{0.82f, 0.82f, 0.82f};
    Color _disabledTint{0.62f, 0.62f, 0.62f};
    Ref<RectTransform> _content;  // moves with a pressed face
    Vector2 _pressedOffset{0.0f, -10.0f};

    Look _look = Look::Normal;
    int _pressCount = 0;
    float _flashEnd = -Infinity;
};

}  // namespace engine
