#pragma once

#include "engine/math/curve.h"

namespace engine {
class DataNode;
class DataReader;
}  // namespace engine

namespace library {

/// A curve that is constant 0 until it is given another shape. In data it is written as a plain curve.
struct AnimationCurvePlus {
    engine::Curve Curve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 0.0f);

    AnimationCurvePlus() = default;
    AnimationCurvePlus(engine::Curve curve) : Curve(std::move(curve)) {}

    float Evaluate(float time) const { return Curve.Evaluate(time); }

    void Read(const engine::DataNode& node, engine::DataReader& reader);
};

}  // namespace library
