#pragma once

#include "library/ui/press_repeater.h"
#include "library/utils/get_or_add.h"

namespace library {

/// Repeats its object's button while that is held, and hands the button out, also before its own creation.
class RepeatButton final : public PressRepeater {
public:
    engine::Button& GetButton() const;

    static void Describe(engine::TypeBuilder<RepeatButton>& type);

protected:
    engine::Button& RepeatedButton() const override { return GetButton(); }

private:
    GetOrAdd<engine::Button> _button;
};

}  // namespace library
