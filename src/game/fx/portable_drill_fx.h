#pragma once

#include "engine/particles/particle_system.h"
#include "engine/rendering/renderer.h"

namespace game {

/// A hand drill's looks: a glow that pulses once a second while it overheats, and the sparks at its tip.
class PortableDrillFX final : public engine::Component {
public:
    bool IsOverheating() const { return _overheatFXRenderer->IsEnabled(); }
    /// True restarts the pulse, also while it runs.
    void SetIsOverheating(bool overheating);

    float SparklesRateOverTime() const { return _hitParticleFX->RateOverTime(); }
    void SetSparklesRateOverTime(float perSecond) { _hitParticleFX->SetRateOverTime(perSecond); }

    static void Describe(engine::TypeBuilder<PortableDrillFX>& type);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Renderer> _overheatFXRenderer;
    engine::Ref<engine::ParticleSystem> _hitParticleFX;

    engine::Ref<engine::Material> _material;
    float _startOverheatingTime = 0.0f;
};

}  // namespace game
