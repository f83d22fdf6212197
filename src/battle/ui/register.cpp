/*
 * Adds the battle UI's component classes to the type registry it is given; UIHealthBar goes in
 * beside the UIHealthBarDynamic that derives from it, while AbilityShapeCursor, the base of
 * RectangleCursor and RingCursor, is not in the lists.
 */
#include "battle/ui/arrow_cursor.h"
#include "battle/ui/attack_cursor.h"
#include "battle/ui/circle_cursor.h"
#include "battle/ui/cone_cursor.h"
#include "battle/ui/map_borders_fx.h"
#include "battle/ui/rectangle_cursor.h"
#include "battle/ui/ring_cursor.h"
#include "battle/ui/tiled_circle_cursor.h"
#include "battle/ui/ui_health_bar_dynamic.h"
#include "battle/ui/ui_hit_popup.h"
#include "battle/ui/ui_threat_meter.h"
#include "engine/data/type_registry.h"

namespace battle {

void RegisterUI(engine::TypeRegistry& types)
{
    types.Add<ArrowCursor, CircleCursor, ConeCursor, RectangleCursor, RingCursor>();
    types.Add<AttackCursor, TiledCircleCursor, MapBordersFX>();
    types.Add<UIHealthBar, UIHealthBarDynamic, UIHitPopup, UIThreatMeter>();
}

}  // namespace battle
