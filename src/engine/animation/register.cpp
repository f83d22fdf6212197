/*
 * Makes the animation types and the .glb importer known to the engine, and has animators updated
 * in two phases of the frame, with a time step to suit each update mode.
 */
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/model.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/data/assets.h"
#include "engine/data/type_registry.h"

namespace engine {

void RegisterAnimation(TypeRegistry& types)
{
    types.Add<AnimationClip, Animator, AnimatorController>();
    Assets::AddImporter(".glb", &Model::Import);

    // These advance by the physics step, apart from the frame's time.
    Engine::Attach(FramePhase::Simulation, [] { Animator::UpdateAll(AnimatorUpdateMode::Physics, Time::PhysicsStep); });
    Engine::Attach(FramePhase::Animators, [] {
        Animator::UpdateAll(AnimatorUpdateMode::Normal, Time::Delta());
        Animator::UpdateAll(AnimatorUpdateMode::UnscaledTime, Time::UnscaledDelta());
    });
}

}  // namespace engine
