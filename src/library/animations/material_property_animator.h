#pragma once

#include "engine/rendering/material.h"
#include "engine/scene/component.h"

namespace library {

/// Moves one float property of its UI image's material towards a target. It is enabled only while it does so.
class MaterialPropertyAnimator final : public engine::Component {
public:
    void FadeFloat(float target);

    static void Describe(engine::TypeBuilder<MaterialPropertyAnimator>& type);

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    float _fadeSpeed = 1.0f;  // per second
    std::string _propertyName;

    std::unique_ptr<engine::Material> _material;  // the image's own copy
    std::optional<engine::PropertyId> _propertyID;
    float _targetFloat = 0.0f;
};

}  // namespace library
