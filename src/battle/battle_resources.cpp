#include "battle/battle_resources.h"

#include "battle/effects/effect.h"
#include "battle/effects/effect_tag.h"
#include "battle/fx/hit_fx.h"
#include "battle/fx/particle_system_emitter.h"
#include "engine/data/type_builder.h"

namespace battle {

void BattleResources::Describe(engine::TypeBuilder<BattleResources>& type)
{
    type.Field("_pausedEffect", &BattleResources::_pausedEffect);
    type.Field("_passCharacterEffect", &BattleResources::_passCharacterEffect);
    type.Field("_passHitEffect", &BattleResources::_passHitEffect);
    type.Field("_koEffect", &BattleResources::_koEffect);
    type.Field("_tornadoSlowEffect", &BattleResources::_tornadoSlowEffect);
    type.Field("_fatigueEffectTag", &BattleResources::_fatigueEffectTag);
    type.Field("_waterEffectTag", &BattleResources::_waterEffectTag);
    type.Field("_softFlash", &BattleResources::_softFlash);
    type.Field("_fastFlash", &BattleResources::_fastFlash);
    type.Field("_heavyFlash", &BattleResources::_heavyFlash);
    type.Field("_barrierFieldPrefab", &BattleResources::_barrierFieldPrefab);
    type.Field("_castAlly", &BattleResources::_castAlly);
    type.Field("_castEnemy", &BattleResources::_castEnemy);
    type.Field("_fatigue", &BattleResources::_fatigue);
    type.Field("_block", &BattleResources::_block);
}

}  // namespace battle
