#pragma once

#include "battle/effects/effect_info.h"
#include "engine/math/vector.h"

#include <span>

namespace battle {

class BattleActor;

/// Picks entries of a list by their effect's BeforeHit.
enum class EffectTiming { Any, BeforeHit, AfterHit };

/// Adds the entries in order. One without an effect, or that is refused, is passed over; so is a missing receiver.
void AddEffects(std::span<const EffectInfo> effects, engine::Ref<BattleActor> receiver, engine::Ref<BattleActor> source,
                EffectTiming timing = EffectTiming::Any, int damage = 0,
                engine::Vector3 forcePositionOrigin = engine::Vectors::Zero);

}  // namespace battle
