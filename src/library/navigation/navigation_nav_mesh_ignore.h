#pragma once

#include "engine/scene/component.h"

namespace library {

/// Keeps its object, and everything under it, out of the navigation mesh.
class NavigationNavMeshIgnore final : public engine::Component {};

}  // namespace library
