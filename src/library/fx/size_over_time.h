#pragma once

#include "engine/math/curve.h"
#include "library/fx/over_time_effect.h"

namespace library {

/// Scales its object by a curve, from the scale that it had at creation. The last scale stays when it is disabled.
class SizeOverTime final : public OverTimeEffect {
public:
    engine::Curve Size = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 1.0f);

    static void Describe(engine::TypeBuilder<SizeOverTime>& type);

protected:
    void OnCreate() override { _originalSize = GetTransform().LocalScale(); }
    void Apply(float progress) override { GetTransform().SetLocalScale(_originalSize * Size.Evaluate(progress)); }

private:
    engine::Vector3 _originalSize;
};

}  // namespace library
