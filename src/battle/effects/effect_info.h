#pragma once

#include "engine/core/ref.h"

namespace battle {

class Effect;

/// An effect to apply, with an intensity and a duration that count only where the effect leaves them open.
class EffectInfo {
public:
    /// What the getters answer for a value that the record does not supply.
    static constexpr float NotSupplied = -1.0f;

    EffectInfo() = default;
    EffectInfo(Effect* effect, float intensity, float duration);

    Effect* GetEffect() const;
    bool IsIntensitySelectable() const;
    bool IsDurationSelectable() const;
    float Intensity() const { return IsIntensitySelectable() ? _intensity : NotSupplied; }
    float Duration() const { return IsDurationSelectable() ? _duration : NotSupplied; }

    friend bool operator==(const EffectInfo&, const EffectInfo&) = default;

    static void Describe(engine::TypeBuilder<EffectInfo>& type);

private:
    engine::Ref<Effect> _effect;
    float _intensity = 0.0f;
    float _duration = 0.0f;  // seconds
};

}  // namespace battle
