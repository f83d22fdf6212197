/*
 * Reads the node straight into the wrapped curve, adding no level of its own.
 */
#include "library/animations/animation_curve_plus.h"

#include "engine/data/codec.h"

namespace library {

void AnimationCurvePlus::Read(const engine::DataNode& node, engine::DataReader& reader)
{
    engine::ReadValue(Curve, node, reader);
}

}  // namespace library
