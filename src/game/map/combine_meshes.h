#pragma once

#include "engine/rendering/static_combiner.h"
#include "engine/scene/component.h"

namespace game {

/// Has all the meshes below its object drawn as static geometry, whether they are flagged static or not.
class CombineMeshes final : public engine::Component {
protected:
    void OnFirstFrame() override { engine::StaticCombiner::Combine(GetObject()); }
};

}  // namespace game
