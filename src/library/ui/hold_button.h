#pragma once

#include "library/ui/press_repeater.h"

namespace library {

/// Repeats the button that its object has at creation, while that is held.
class HoldButton final : public PressRepeater {
public:
    static void Describe(engine::TypeBuilder<HoldButton>& type);

protected:
    void OnCreate() override;
    engine::Button& RepeatedButton() const override;

private:
    engine::Ref<engine::Button> _button;
};

}  // namespace library
