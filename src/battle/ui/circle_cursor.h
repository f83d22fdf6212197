#pragma once

#include "battle/ui/ability_shape_cursor.h"

namespace library {
class CircleShape;
}

namespace battle {

/// A disc, which a danger fills from its centre.
class CircleCursor final : public AbilityShapeCursor {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }

    /// The background's alone, also when it has no outline and the fill has one.
    std::optional<engine::Color> CurrentOutlineColor() const override;

    static void Describe(engine::TypeBuilder<CircleCursor>& type);

protected:
    void InitializeDimensions() override;
    void UpdateDangerFill(float fillRatio) override;
    void UpdateTransform(const IBattleActorTargetProvider& aim) override;

    void OnCreate() override;

private:
    float _radius = 0.0f;

    engine::Ref<library::CircleShape> _circleShape;
    engine::Ref<library::CircleShape> _circleFillShape;
};

}  // namespace battle
