#pragma once

#include "engine/routines/routine.h"
#include "engine/scene/transform.h"

#include <optional>

namespace library::AnimationUtils {

/// Makes `target` jump along a parabola onto a point of `endTarget`, which it follows and which must outlive the jump.
/// The routine is bound to the target's object.
engine::RoutineHandle JumpTo(engine::Transform& target, engine::Transform& endTarget, engine::Vector3 endLocalOffset,
                             std::optional<engine::Quaternion> endLocalRotation,
                             std::optional<engine::Vector3> endLocalScale, float jumpHeight, float duration);

}  // namespace library::AnimationUtils
