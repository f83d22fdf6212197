/*
 * Adds the navigation component types to the type registry, so that they are known by type there.
 * The list holds concrete navigators only: Navigator itself has pure virtual methods and cannot be
 * instantiated.
 */
#include "engine/data/type_registry.h"
#include "library/navigation/character_controller_navigator.h"
#include "library/navigation/dummy_navigator.h"
#include "library/navigation/nav_mesh_agent_navigator.h"
#include "library/navigation/navigation.h"
#include "library/navigation/navigation_nav_mesh_ignore.h"
#include "library/navigation/navigation_nav_mesh_pit.h"
#include "library/navigation/navigation_off_mesh_link.h"

namespace library {

void RegisterNavigation(engine::TypeRegistry& types)
{
    types.Add<CharacterControllerNavigator, DummyNavigator, NavMeshAgentNavigator>();
    types.Add<Navigation, NavigationNavMeshIgnore, NavigationNavMeshPit, NavigationOffMeshLink>();
}

}  // namespace library
