#pragma once

#include "battle/ui/ability_shape_cursor.h"

namespace library {
class ConeShape;
}

namespace battle {

/// A fan that starts just in front of the caster, and that a danger fills outwards.
class ConeCursor final : public AbilityShapeCursor {
public:
    static constexpr float InnerRadius = 0.6f;

    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    /// The full opening, in degrees.
    float Angle() const { return _angle; }
    void SetAngle(float angle) { _angle = angle; }

    /// The background's when there is no fill.
    std::optional<engine::Color> CurrentFillColor() const override;

    static void Describe(engine::TypeBuilder<ConeCursor>& type);

protected:
    void InitializeDimensions() override;
    void UpdateDangerFill(float fillRatio) override;

    void OnCreate() override;
    void OnEnable() override;

private:
    float _radius = 0.0f;
    float _angle = 0.0f;

    engine::Ref<library::ConeShape> _coneShape;
    engine::Ref<library::ConeShape> _coneFillShape;
};

}  // namespace battle
