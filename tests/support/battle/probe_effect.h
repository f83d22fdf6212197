/*
 * Records what an effect container asks of an effect, and lets a test act in the middle of those
 * calls. Applying and cancelling both go through one helper, which logs the call as text,
 * remembers the state it was handed and runs a pending callback. The settings are plain fields
 * that can also be filled from data.
 */
#pragma once

#include "battle/effects/effect.h"
#include "engine/data/type_builder.h"

#include <functional>

namespace support {

/// An effect whose settings a test chooses, and that notes what the container asks of it.
class ProbeEffect final : public battle::Effect {
public:
    float Cap = engine::Infinity;
    bool Instant = false;
    bool Cancellable = true;

    /// "fx", "start 1", "apply 0.5", "cancel -0.5", "end -1", "no fx".
    std::vector<std::string> Calls;
    // These hold only the latest values seen, whereas Calls keeps the whole sequence.
    battle::EffectState* StateSeen = nullptr;
    battle::BattleActor* SourceSeen = nullptr;
    int DamageSeen = 0;
    engine::Vector3 OriginSeen = engine::Vectors::Zero;
    engine::Vector3 DirectionSeen = engine::Vectors::Zero;
    /// Each runs once, inside the next such call.
    std::function<void()> DuringApply;
    std::function<void()> DuringCancel;

    // Leaves the list empty, so that the next check sees only the calls made since this one.
    std::vector<std::string> TakeCalls() { return std::exchange(Calls, {}); }

    float Intensity() const override { return -1.0f; }
    float MaxIntensity() const override { return Cap; }
    bool IsInstant() const override { return Instant; }
    bool IsCancellable() const override { return Cancellable; }

    // Passes the intensity through unchanged, so the deltas a test sees do not depend on the
    // damage or the actors.
    float GetActualIntensity(battle::BattleActor&, battle::BattleActor*, int damage, float intensity) override
    {
        DamageSeen = damage;
        return intensity;
    }

    battle::EffectState* OnApplyEffect(battle::BattleActor&, battle::BattleActor* source, battle::EffectState* state,
                                       float delta, engine::Vector3 origin, engine::Vector3 direction,
                                       bool isStart) override
    {
        SourceSeen = source;
        OriginSeen = origin;
        DirectionSeen = direction;
        return Note(isStart ? "start" : "apply", delta, state, DuringApply);
    }

    battle::EffectState* OnCancelEffect(battle::BattleActor&, battle::EffectState* state, float delta,
                                        bool isEnd) override
    {
        return Note(isEnd ? "end" : "cancel", delta, state, DuringCancel);
    }

    // With no FX object to return, only the logged text shows that FX were asked for.
    battle::HitFX* OnAddFX(battle::BattleActor&, battle::BattleActor*) override
    {
        Calls.emplace_back("fx");
        return nullptr;
    }

    void OnRemoveFX(battle::HitFX*, battle::BattleActor&, battle::BattleActor*) override
    {
        Calls.emplace_back("no fx");
    }

    static void Describe(engine::TypeBuilder<ProbeEffect>& type)
    {
        type.Base<Effect>();
        type.Field("Cap", &ProbeEffect::Cap);
        type.Field("Instant", &ProbeEffect::Instant);
        type.Field("Cancellable", &ProbeEffect::Cancellable);
    }

private:
    battle::EffectState* Note(std::string_view call, float delta, battle::EffectState* state,
                              std::function<void()>& during)
    {
        // Adding 0.0f turns a negative zero into zero, so that it prints as "0" and not "-0".
        // Three significant digits turn 0.33333 into "0.333".
        Calls.push_back(fmt::format("{} {:.3g}", call, delta + 0.0f));
        StateSeen = state;
        // The callback is emptied before it runs, so a nested call to the effect cannot start it
        // again. Such nested calls are logged after this one, which is already in the list.
        if (during)
            std::exchange(during, nullptr)();
        // The one state belongs to the effect and is shared by all actors it is applied to, so the
        // probe must outlive any use of the pointer.
        return &_state;
    }

    battle::EffectState _state;
};

}  // namespace support
