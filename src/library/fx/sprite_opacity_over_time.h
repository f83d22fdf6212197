#pragma once

#include "engine/math/curve.h"
#include "engine/scene/component.h"

namespace library {

/// Reads its sprite's opacity from a curve ten times a second. The curve runs on the game clock, not from the enabling,
/// so objects that share a curve and an offset keep in step.
class SpriteOpacityOverTime final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<SpriteOpacityOverTime>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine UpdateOpacity();

    engine::Curve _opacityOverTime;
    float _startOffsetRatio = 0.0f;  // of the curve's length
    engine::RoutineHandle _routine;
};

}  // namespace library
