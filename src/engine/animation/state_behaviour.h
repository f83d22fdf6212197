#pragma once

#include "engine/data/type_info.h"

namespace engine {

class Animator;

/// A state as one animator plays it.
struct AnimatorStateInfo {
    int NameId = 0;
    int TagId = 0;
    /// Seconds that one pass takes while the state's speed parameter is 1; divide by the multiplier for the real time.
    float Length = 0.0f;
    /// The value of the state's speed parameter, or 1 without one.
    float SpeedMultiplier = 1.0f;
    /// Passes played so far. It goes on rising beyond 1, whether the state loops or not.
    float NormalizedTime = 0.0f;
};

/// Code that a controller hangs on a state or on a whole layer. Every animator gets copies of its own.
///
/// Both callbacks run in the animator's update, and may do anything to the animator and its object.
class StateBehaviour : public Record {
public:
    /// As the transition to the state begins. A speed parameter written here governs from this very update.
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    /// As the transition away from the state ends or is cut short. A reset of the animator sends none.
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

}  // namespace engine
