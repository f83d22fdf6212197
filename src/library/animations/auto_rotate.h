#pragma once

#include "engine/scene/component.h"

namespace library {

/// Spins its object at a steady rate.
class AutoRotate final : public engine::Component {
public:
    /// Degrees a second about the object's own axes.
    engine::Vector3 RotationSpeed = engine::Vectors::Zero;

    static void Describe(engine::TypeBuilder<AutoRotate>& type);

protected:
    void OnFrame() override;
};

}  // namespace library
