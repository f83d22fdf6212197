/*
 * Gives the navigation tests the library's components, a map and a way to add pits.
 */
#pragma once

#include "library/register.h"
#include "support/engine_test.h"
#include "support/library/nav_map.h"

namespace library {

class NavigationFixture : public support::EngineTest {
protected:
    NavigationFixture() : EngineTest(RegisterLibrary) {}

    // The pit is centred on x and z. Its boxes are one unit wide and deep, so the object's scale
    // gives them their size. Doubled braces are literal ones for fmt, and the pit hangs under the
    // map's root.
    engine::SceneObject& AddPit(float x, float z, float width, float depth)
    {
        return Build(fmt::format(R"({{"position": [{}, 0, {}], "scale": [{}, 1, {}],
            "components": {{"NavigationNavMeshPit": {{"_groundTransform": "./Ground", "_obstacleTransform": "./Obstacle"}}}},
            "children": {{
                "Ground": {{"layer": "Terrain.Ground", "position": [0, -0.5, 0], "components": {{"BoxCollider": {{}}}}}},
                "Obstacle": {{"layer": "ObstaclePhysic.Pit", "position": [0, 1, 0], "components": {{"BoxCollider": {{"_size": [1, 2, 1]}}}}}}
            }}}})",
                                 x, z, width, depth),
                     &Map.Root());
    }

    support::NavMap Map;
};

}  // namespace library
