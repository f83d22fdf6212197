/*
 * Takes its timing from PressRepeater and supplies the button, fetched through the component's
 * object at each call.
 */
#include "library/ui/repeat_button.h"

#include "engine/data/type_builder.h"
#include "engine/ui/button.h"

namespace library {

using namespace engine;

void RepeatButton::Describe(TypeBuilder<RepeatButton>& type)
{
    type.Base<PressRepeater>();
}

Button& RepeatButton::GetButton() const
{
    return _button.Get(GetObject());
}

}  // namespace library
