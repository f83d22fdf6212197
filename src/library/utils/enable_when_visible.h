#pragma once

#include "engine/scene/component.h"

namespace library {

/// Enables another component when a camera comes to see this object's renderer, and disables it when none does.
class EnableWhenVisible final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<EnableWhenVisible>& type);

protected:
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    engine::Ref<engine::Component> _targetScript;
};

}  // namespace library
