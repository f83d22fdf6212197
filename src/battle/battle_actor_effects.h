#pragma once

#include "battle/effects/effect_info.h"
#include "engine/scene/component.h"

#include <optional>

namespace battle {

class BattleActor;
class Passive;

/// Holds the effects that act on one actor: one stack of timed items for each effect.
///
/// A `source` is any object, or none. It keys the removal of its items, and reaches the effect only if it is an actor.
/// Effects may call back into the container from any of their operations.
class BattleActorEffects final : public engine::Component {
public:
    /// Items expire on a tick of this many seconds.
    static constexpr float EffectUpdateInterval = 0.1f;

    BattleActor& GetBattleActor() const;

    /// Returns false when the effect refuses the actor. The damage and the two vectors are only passed on to the
    /// effect.
    bool Add(EffectInfo effectInfo, engine::Object* source, int damage = 0,
             engine::Vector3 forcePositionOrigin = engine::Vectors::Zero,
             engine::Vector3 forcePositionDirectionVector = engine::Vectors::Zero);
    bool Add(Effect& effect, engine::Object* source, float intensity = EffectInfo::NotSupplied,
             float duration = EffectInfo::NotSupplied, int damage = 0,
             engine::Vector3 forcePositionOrigin = engine::Vectors::Zero,
             engine::Vector3 forcePositionDirectionVector = engine::Vectors::Zero);

    /// Takes out the items of one source. This and the next return false, and do nothing, when the actor is not alive
    /// or has no stack of the effect.
    bool Remove(const Effect& effect, const engine::Object* source);
    bool RemoveAllStack(const Effect& effect);
    /// Ends every stack whose effect has a tag of `mask`.
    void RemoveAllStack(std::uint32_t mask);
    /// Ends every stack and resets the actor's modifiers. With `characterUnspawn` the FX are detached first.
    void Clear(bool characterUnspawn);

    // All sources share an effect's stack, so these two answer the same for any.
    bool Contains(const Effect& effect, const BattleActor* source = nullptr) const;
    /// Until the latest stop time that the stack has ever had; -1 when that has passed or there is no stack.
    float GetTimeLeft(const Effect& effect, const BattleActor* source = nullptr) const;
    /// The tags of the stacks, of the action that is executing, and of fatigue.
    std::uint32_t GetTagMask() const;

    /// Replaces whatever a spawning actor carries by its passives.
    void ApplyPassive();
    /// Adds the intensity by which the level rises. A lower level takes nothing off.
    void SetPassiveLevel(Passive& passive, int level);

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    class Stack;

    Stack* GetStack(const Effect& effect) const;

    mutable engine::Ref<BattleActor> _battleActor;
    std::vector<Stack*> _stacks;  // from the stack pool
    float _updateTimeLeft = engine::Infinity;
    mutable std::optional<std::uint32_t> _effectTagMask;
};

}  // namespace battle
