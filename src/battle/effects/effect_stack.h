#pragma once

#include "battle/battle_actor_effects.h"

namespace battle {

class EffectState;
class HitFX;

/// One effect on one actor: its timed items, its state and its FX. Only BattleActorEffects uses it.
///
/// Of the items' total, only the part below the effect's cap is ever applied or cancelled. Any call into the effect may
/// end the stack, which may then at once serve another effect: so the books are settled before such a call, and the
/// stack is left alone after one that has changed its serial.
class BattleActorEffects::Stack {
public:
    struct Application {
        float Intensity;
        float Duration;
        engine::Object* Source;
        engine::Vector3 ForcePositionOrigin;
        engine::Vector3 ForcePositionDirectionVector;
    };

    /// Takes a stack from the pool that all containers share, and lists it in `target`.
    static Stack& Open(BattleActorEffects& target, Effect& effect, HitFX* fx);

    Effect& GetEffect() const;
    EffectState* State() const { return _state; }
    /// None once the copy has gone back to its pool, even if it plays again for someone else.
    HitFX* FX() const;
    float TimeLeft() const;
    /// Has had its last cancel, or is in it, and so takes no more items.
    bool IsEnding() const { return _phase != Phase::Open; }

    void Apply(const Application& application, bool isStart);
    void UpdateTimer();
    /// Returns false when the stack has to stay listed for now, because its effect is at work on it.
    bool RemoveAllElements();
    void RemoveAllElements(engine::ObjectHandle source);

private:
    enum class Phase { Open, LastCancel, RemovingFX };

    struct Item {
        float StopTime;
        engine::ObjectHandle Source;
        float Intensity;
    };

    BattleActor& Actor() const { return _target->GetBattleActor(); }
    void Record(const Application& application, bool isStart);
    bool HasExpiredItem() const;
    void AddElement(float duration, float intensity, engine::ObjectHandle source);
    void CarryOutNotedRemovals();
    /// Hands intensity back to the effect, and ends the stack with `isEnd`. Returns whether the stack goes on.
    bool Cancel(float deltaIntensity, bool isEnd);
    void Clear();
    void Release();

    engine::Ref<BattleActorEffects> _target;
    engine::Ref<Effect> _effect;
    EffectState* _state = nullptr;
    engine::Ref<HitFX> _fx;
    int _fxSpawnCount = 0;
    std::vector<Item> _items;            // by ascending stop time
    float _endTime = -engine::Infinity;  // deliberately never lowered
    float _totalIntensity = 0.0f;

    std::uint32_t _serial = 0;  // changes when the stack ends
    Phase _phase = Phase::Open;
    // Removals that are asked for during OnApplyEffect wait until its state and its item have been stored.
    int _applyDepth = 0;
    bool _isEndNoted = false;
    std::vector<engine::ObjectHandle> _notedSources;
    // Applications that come during the first one wait for it too, since there is no state to hand them yet.
    std::vector<Application> _notedApplications;
};

}  // namespace battle
