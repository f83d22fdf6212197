/*
 * Raises Clicked on each activation, and registers that event as a field of the type.
 */
#include "engine/ui/button.h"

#include "engine/data/type_builder.h"

namespace engine {

void Button::Describe(TypeBuilder<Button>& type)
{
    type.Base<Control>();
    type.Field("Clicked", &Button::Clicked);
}

void Button::Activate()
{
    Clicked.Raise();
}

}  // namespace engine
