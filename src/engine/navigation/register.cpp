/*
 * Registers the navigation types and hooks their work of each frame into the agents' phase.
 */
#include "engine/core/engine.h"
#include "engine/data/type_registry.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/navigation/nav_settings.h"
#include "engine/navigation/nav_world.h"
#include "engine/navigation/off_mesh_link.h"

namespace engine {

void RegisterNavigation(TypeRegistry& types)
{
    types.Add<NavAgent, NavObstacle, NavSettings, OffMeshLink>();
    Engine::Attach(FramePhase::Agents, [] {
        // Polled first, so that a link's move has raised the revision before the agents update.
        NavWorld::Get().WatchLinks();
        NavAgent::UpdateAll();
    });
}

}  // namespace engine
