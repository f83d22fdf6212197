/*
 * Disables the animator on entry to the state and, if a wait is configured, starts a routine that
 * enables it again. The routine runs on the segment that matches the animator's update mode, so an
 * animator on unscaled time also waits in real time.
 */
#include "library/animations/set_disable_state_machine.h"

#include "engine/animation/animator.h"
#include "engine/data/type_builder.h"

namespace library {

using namespace engine;

namespace {

Segment SegmentOf(AnimatorUpdateMode mode)
{
    switch (mode) {
    case AnimatorUpdateMode::Normal: return Segment::Frame;
    case AnimatorUpdateMode::Physics: return Segment::PhysicsStep;
    case AnimatorUpdateMode::UnscaledTime: return Segment::RealTime;
    }
    FailOutOfRange("updateMode", mode);
}

Routine EnableLater(Ref<Animator> animator, float seconds)
{
    co_await Wait(seconds);
    // The animator may have been destroyed during the wait.
    if (animator)
        animator->SetEnabled(true);
}

}  // namespace

void SetDisableStateMachine::Describe(TypeBuilder<SetDisableStateMachine>& type)
{
    type.Field("_durationMinMax", &SetDisableStateMachine::_durationMinMax);
}

void SetDisableStateMachine::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int)
{
    animator.SetEnabled(false);
    // The default of -1 fails this test, so no routine starts and the animator stays off.
    if (_durationMinMax.Min > 0.0f) {
        const float seconds = _durationMinMax.GetRandom();
        Routines::Start(EnableLater(animator, seconds), SegmentOf(animator.UpdateMode()));
    }
}

}  // namespace library
