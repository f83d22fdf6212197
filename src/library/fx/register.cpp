/*
 * Adds the effect and shape components to the type registry in one call.
 */
#include "engine/data/type_registry.h"
#include "library/fx/auto_clear_trail.h"
#include "library/fx/billboard.h"
#include "library/fx/color_grading.h"
#include "library/fx/color_over_time.h"
#include "library/fx/shapes/circle_shape.h"
#include "library/fx/shapes/cone_shape.h"
#include "library/fx/shapes/rectangle_shape.h"
#include "library/fx/shapes/ring_shape.h"
#include "library/fx/size_over_time.h"
#include "library/fx/sprite_opacity_over_time.h"

namespace library {

// Abstract bases such as OverTimeEffect and DirectedShape are not listed: their fields come in
// through the Base call in a derived type's Describe.
void RegisterFX(engine::TypeRegistry& types)
{
    types.Add<AutoClearTrail, Billboard, ColorGrading, ColorOverTime, SizeOverTime, SpriteOpacityOverTime>();
    types.Add<CircleShape, ConeShape, RectangleShape, RingShape>();
}

}  // namespace library
