#pragma once

#include "engine/core/ref.h"
#include "engine/data/type_info.h"
#include "engine/math/vector.h"
#include "engine/routines/routine.h"

namespace battle {

class AbilityActionBase;

/// How an ability moves its source while it executes. This base settles the destination, and a kind gets there.
///
/// One record serves every execution of its ability, so a kind keeps what belongs to a run in its routine.
class Movement : public engine::Record {
public:
    /// In seconds, for a target that far away on the ground.
    virtual float GetDuration(float targetDistance) const = 0;
    /// The routine for one execution. Its destination does not follow the target.
    engine::Routine ExecutingCoroutine(AbilityActionBase& ability) const;

    static void Describe(engine::TypeBuilder<Movement>& type);

protected:
    /// Ends on arrival. It outlasts an interruption, and is dropped when the source's object is deactivated.
    virtual engine::Routine ExecutingCoroutine(engine::Ref<AbilityActionBase> ability,
                                               engine::Vector3 targetPosition) const = 0;

private:
    float _distanceOffset = 0.0f;         // above 0 it goes past the target
    engine::Vector2 _range{0.0f, 20.0f};  // the shortest and the longest travel
};

}  // namespace battle
