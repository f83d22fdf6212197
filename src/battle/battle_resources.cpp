/*
 * Tells the engine's type builder about the fields of the shared asset table: Describe pairs each
 * private member with a name string. The class has no setters, so these pairs are the way for
 * values to reach the slots that its getters return. The includes supply full definitions for
 * types that the class header merely declares. The code runs straight through, checks no slot and
 * touches no instance.
 */
#include "battle/battle_resources.h"

#include "battle/effects/control_effect.h"
#include "battle/effects/effect_tag.h"
#include "battle/fx/hit_fx.h"
#include "battle/fx/particle_system_emitter.h"
#include "battle/fx/water_reflection_fx.h"
#include "battle/ui/arrow_cursor.h"
#include "battle/ui/circle_cursor.h"
#include "battle/ui/cone_cursor.h"
#include "battle/ui/rectangle_cursor.h"
#include "battle/ui/ring_cursor.h"
#include "battle/ui/ui_health_bar_dynamic.h"
#include "battle/ui/ui_hit_popup.h"
#include "battle/ui/ui_threat_meter.h"
#include "engine/data/type_builder.h"

namespace battle {

void BattleResources::Describe(engine::TypeBuilder<BattleResources>& type)
{
    // The string repeats the member's name exactly. Renaming a member leaves the name known to the
    // builder as it was until the string is edited too.
    type.Field("_pausedEffect", &BattleResources::_pausedEffect);
    type.Field("_passCharacterEffect", &BattleResources::_passCharacterEffect);
    type.Field("_passHitEffect", &BattleResources::_passHitEffect);
    type.Field("_koEffect", &BattleResources::_koEffect);
    type.Field("_tornadoSlowEffect", &BattleResources::_tornadoSlowEffect);
    type.Field("_pushCharacterDepenetration", &BattleResources::_pushCharacterDepenetration);
    type.Field("_fatigueEffectTag", &BattleResources::_fatigueEffectTag);
    type.Field("_waterEffectTag", &BattleResources::_waterEffectTag);
    // These three slots share one type, so swapping two member pointers would still compile and
    // give an ally the enemy's bar.
    type.Field("_healthBarPlayerPrefab", &BattleResources::_healthBarPlayerPrefab);
    type.Field("_healthBarAllyPrefab", &BattleResources::_healthBarAllyPrefab);
    type.Field("_healthBarEnemyPrefab", &BattleResources::_healthBarEnemyPrefab);
    type.Field("_hitPopupPrefab", &BattleResources::_hitPopupPrefab);
    type.Field("_hitPopupCriticalHitPrefab", &BattleResources::_hitPopupCriticalHitPrefab);
    type.Field("_hitPopupRedPrefab", &BattleResources::_hitPopupRedPrefab);
    type.Field("_hitPopupGreenPrefab", &BattleResources::_hitPopupGreenPrefab);
    type.Field("_hitPopupBluePrefab", &BattleResources::_hitPopupBluePrefab);
    type.Field("_threatMeterPrefab", &BattleResources::_threatMeterPrefab);
    // The lines follow the order of the member declarations in the class, which makes a missing
    // one easy to spot.
    type.Field("_arrowAimCursor", &BattleResources::_arrowAimCursor);
    type.Field("_circleAimCursor", &BattleResources::_circleAimCursor);
    type.Field("_coneAimCursor", &BattleResources::_coneAimCursor);
    type.Field("_rectangleAimCursor", &BattleResources::_rectangleAimCursor);
    type.Field("_ringAimCursor", &BattleResources::_ringAimCursor);
    type.Field("_arrowDangerCursor", &BattleResources::_arrowDangerCursor);
    type.Field("_circleDangerCursor", &BattleResources::_circleDangerCursor);
    type.Field("_coneDangerCursor", &BattleResources::_coneDangerCursor);
    type.Field("_rectangleDangerCursor", &BattleResources::_rectangleDangerCursor);
    type.Field("_ringDangerCursor", &BattleResources::_ringDangerCursor);
    // The flashes are curves held by value, unlike the references around them, so the builder gets
    // a pointer to the curve itself.
    type.Field("_softFlash", &BattleResources::_softFlash);
    type.Field("_fastFlash", &BattleResources::_fastFlash);
    type.Field("_heavyFlash", &BattleResources::_heavyFlash);
    type.Field("_barrierFieldPrefab", &BattleResources::_barrierFieldPrefab);
    type.Field("_waterReflectionPrefab", &BattleResources::_waterReflectionPrefab);
    type.Field("_castAlly", &BattleResources::_castAlly);
    type.Field("_castEnemy", &BattleResources::_castEnemy);
    type.Field("_fatigue", &BattleResources::_fatigue);
    type.Field("_block", &BattleResources::_block);
}

}  // namespace battle
