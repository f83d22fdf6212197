#pragma once

#include "engine/rendering/material.h"
#include "engine/scene/component.h"

namespace battle {

/// Tells the border line on its object where the player stands, in the shared material's "_Position". When it is
/// destroyed, it gives that material its earlier values back.
class MapBordersFX final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<MapBordersFX>& type);

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Material> _material;
    engine::PropertyBlock _savedProperties;
};

}  // namespace battle
