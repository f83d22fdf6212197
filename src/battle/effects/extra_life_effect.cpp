/*
 * Registers no data fields beyond those of its base.
 */
#include "battle/effects/extra_life_effect.h"

#include "engine/data/type_builder.h"

namespace battle {

using namespace engine;

void ExtraLifeEffect::Describe(TypeBuilder<ExtraLifeEffect>& type)
{
    type.Base<Effect>();
}

}  // namespace battle
