/*
 * Launches the configured projectile groups from the applier on each application:
 * GetActualIntensity gates on the target's health, then OnApplyEffect checks the groups and spawns
 * them, keeping no state.
 */
#include "battle/effects/projectile_effect.h"

#include "battle/battle_actor.h"
#include "battle/hits/hit_info.h"
#include "battle/projectiles/projectile_group.h"
#include "engine/data/type_builder.h"

#include <algorithm>

namespace battle {

using namespace engine;

void ProjectileEffect::Describe(TypeBuilder<ProjectileEffect>& type)
{
    type.Base<GenericEffect>();
    type.Field("_projectiles", &ProjectileEffect::_projectiles);
    type.Field("_ignoreTarget", &ProjectileEffect::_ignoreTarget);
    type.Field("_hpBelowPercent", &ProjectileEffect::_hpBelowPercent);
}

float ProjectileEffect::GetActualIntensity(BattleActor& target, BattleActor*, int, float)
{
    const float health = static_cast<float>(target.HP()) / static_cast<float>(target.Stats().ActualMaxHP());
    // With a limit of 0.5, a target at 50 of 100 passes and one at 51 is refused. At 1 or more the
    // test is off.
    return _hpBelowPercent < 1.0f && health > _hpBelowPercent ? -1.0f : 1.0f;
}

EffectState* ProjectileEffect::OnApplyEffect(BattleActor& target, BattleActor* source, EffectState*, float, Vector3,
                                             Vector3, bool)
{
    // The group is tested before its Projectile is read, so a null entry merely makes the list
    // incomplete.
    const bool isComplete =
        std::ranges::all_of(_projectiles, [](const auto& group) { return group && group->Projectile; });
    if (source && isComplete)
        ProjectileGroup::Spawn(_projectiles, source, HitInfo::From(*source), &target, Vectors::Zero, nullptr,
                               _ignoreTarget ? &target : nullptr);
    return nullptr;
}

}  // namespace battle
