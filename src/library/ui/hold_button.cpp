/*
 * Looks up the button once, at creation, and supplies it to the repeating base class.
 * RepeatedButton therefore needs OnCreate to have run.
 */
#include "library/ui/hold_button.h"

#include "engine/data/type_builder.h"
#include "engine/ui/button.h"

namespace library {

using namespace engine;

void HoldButton::Describe(TypeBuilder<HoldButton>& type)
{
    type.Base<PressRepeater>();
}

void HoldButton::OnCreate()
{
    _button = RequireComponent<Button>();
}

Button& HoldButton::RepeatedButton() const
{
    return *_button;
}

}  // namespace library
