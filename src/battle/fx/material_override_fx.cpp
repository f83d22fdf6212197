/*
 * Binds each setting of the record to the name under which the type builder knows it, each colour
 * apart from the flag that turns it on.
 */
#include "battle/fx/material_override_fx.h"

#include "engine/data/type_builder.h"

namespace battle {

void MaterialOverrideFX::Describe(engine::TypeBuilder<MaterialOverrideFX>& type)
{
    type.Field("Priority", &MaterialOverrideFX::Priority);
    type.Field("UsesOverlay", &MaterialOverrideFX::UsesOverlay);
    type.Field("Overlay", &MaterialOverrideFX::Overlay);
    type.Field("UsesRim", &MaterialOverrideFX::UsesRim);
    type.Field("Rim", &MaterialOverrideFX::Rim);
}

}  // namespace battle
