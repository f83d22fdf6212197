/*
 * Attaches Input::BeginFrame to the engine's Input phase, where fed events are applied.
 */
#include "engine/core/engine.h"
#include "engine/data/type_registry.h"
#include "engine/platform/input.h"

namespace engine {

void RegisterPlatform(TypeRegistry& /*types*/)
{
    Engine::Attach(FramePhase::Input, Input::BeginFrame);
}

}  // namespace engine
