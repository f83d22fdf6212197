#pragma once

#include "engine/core/object.h"
#include "engine/math/color.h"

namespace battle {

/// Colours that an effect pushes onto an actor, and later withdraws by the record's identity.
struct MaterialOverrideFX {
    int Priority = 0;  ///< The highest one on an actor shows.
    bool UsesOverlay = false;
    engine::Color Overlay{0.0f, 0.0f, 0.0f, 0.0f};
    bool UsesRim = false;
    engine::Color Rim{0.0f, 0.0f, 0.0f, 0.0f};

    bool IsEmpty() const { return !UsesOverlay && !UsesRim; }

    static void Describe(engine::TypeBuilder<MaterialOverrideFX>& type);
};

}  // namespace battle
