/*
 * Makes the two hit components known to the type registry it is given.
 */
#include "battle/hits/character_area_hit.h"
#include "battle/hits/outer_rounded_corner_trigger.h"
#include "engine/data/type_registry.h"

namespace battle {

void RegisterHits(engine::TypeRegistry& types)
{
    types.Add<CharacterAreaHit>();
    types.Add<OuterRoundedCornerTrigger>();
}

}  // namespace battle
