#pragma once

#include "battle/effects/effect_tags.h"
#include "engine/data/asset.h"
#include "engine/math/vector.h"

namespace battle {

class BattleActor;
class HitFX;

/// What one actor's stack of an effect remembers. The effect owns it, as a rule in a SimplePool; the container only
/// hands it back.
class EffectState {
public:
    EffectState() = default;
    EffectState(const EffectState&) = delete;
    EffectState& operator=(const EffectState&) = delete;
    virtual ~EffectState() = default;

    /// Throws for none, and for a state of another kind.
    template <class T>
    static T& Cast(EffectState* state)
    {
        T* cast = dynamic_cast<T*>(state);
        if (!cast)
            FailOnCast(typeid(T));
        return *cast;
    }

private:
    [[noreturn]] static void FailOnCast(const std::type_info& wanted);
};

/// The definition of a status effect, shared by every actor that carries it. Each kind overrides what it changes.
///
/// BattleActorEffects calls the operations. `target` is always the carrier; `source` is the actor that applied the
/// effect, or none.
class Effect : public engine::Asset {
public:
    const std::string& Description() const { return _description; }
    const EffectTags& Tags() const { return _tags; }

    /// Riding on a hit, it is added before the hit is resolved, and not only after one that landed.
    virtual bool BeforeHit() const { return false; }
    /// 0 or less leaves it to the EffectInfo.
    virtual float Intensity() const { return 1.0f; }
    /// The cap on what one actor's stack applies in total.
    virtual float MaxIntensity() const { return engine::Infinity; }
    /// Whether intensity that leaves is handed back through OnCancelEffect.
    virtual bool IsCancellable() const { return true; }
    /// Is applied and ended within the call that adds it, without a stack.
    virtual bool IsInstant() const { return false; }
    /// In seconds; 0 or less leaves it to the EffectInfo.
    virtual float Duration() const { return -1.0f; }
    /// How many of its pooled states are in use: none, once all of its stacks have ended.
    virtual int LiveStateCount() const { return 0; }

    /// 0 or less refuses the application. `damage` is that of the hit on which the effect rides.
    virtual float GetActualIntensity(BattleActor& target, BattleActor* source, int damage, float intensity);
    virtual int GetID(BattleActor& target, BattleActor* source) const;
    /// 0 or less refuses the application. `state` is that of the target's stack, if it has one.
    virtual float GetActualDuration(BattleActor& target, BattleActor* source, EffectState* state, float duration);

    /// Once for each accepted application, with the intensity that still fits under the cap, which may be 0. Returns
    /// the stack's new state. A request to end the stack from in here is carried out once the application is recorded.
    virtual EffectState* OnApplyEffect(BattleActor& target, BattleActor* source, EffectState* state,
                                       float deltaIntensity, engine::Vector3 forcePositionOrigin,
                                       engine::Vector3 forcePositionDirectionVector, bool isStart);
    /// When intensity leaves, so `deltaIntensity` is 0 or less. Returns the stack's new state.
    virtual EffectState* OnCancelEffect(BattleActor& target, EffectState* state, float deltaIntensity, bool isEnd);

    /// Once when the effect starts to show on an actor.
    virtual HitFX* OnAddFX(BattleActor& target, BattleActor* source);
    /// Gets what OnAddFX returned, or none when that copy has ended by itself.
    virtual void OnRemoveFX(HitFX* hitFX, BattleActor& target, BattleActor* source);

    /// The duration after the target's modifiers for this effect's tags; never below 0 for an effect with tags.
    float GetModifiedDuration(float duration, const BattleActor& target) const;

    static void Describe(engine::TypeBuilder<Effect>& type);

private:
    std::string _description;
    EffectTags _tags;
};

/// The base of the kinds that serve one purpose and have no FX settings.
class SpecificEffect : public Effect {
protected:
    SpecificEffect() = default;
};

}  // namespace battle
