#pragma once

#include "battle/effects/effect.h"

namespace battle {

/// An endless marker. All that it does is keep its tags on its carrier.
class ExtraLifeEffect final : public SpecificEffect {
public:
    float Intensity() const override { return -1.0f; }
    bool IsCancellable() const override { return false; }
    float Duration() const override { return engine::Infinity; }

    static void Describe(engine::TypeBuilder<ExtraLifeEffect>& type);
};

}  // namespace battle
