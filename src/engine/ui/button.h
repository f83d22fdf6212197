#pragma once

#include "engine/ui/control.h"

namespace engine {

/// Raises Clicked when a pointer is pressed and lifted on it.
class Button final : public Control {
public:
    Event<> Clicked;

    static void Describe(TypeBuilder<Button>& type);

protected:
    void Activate() override;
};

}  // namespace engine
