#pragma once

#include "battle/ui/ability_shape_cursor.h"

namespace library {
class RingShape;
}

namespace battle {

/// A band, which a danger fills from its inner edge. Who stands in the hole is not highlighted.
class RingCursor final : public AbilityShapeCursor {
public:
    /// Of the band's middle line.
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }

    static void Describe(engine::TypeBuilder<RingCursor>& type);

protected:
    void InitializeDimensions() override;
    void UpdateDangerFill(float fillRatio) override;
    void UpdateTransform(const IBattleActorTargetProvider& aim) override;

    void OnCreate() override;
    void OnLateFrame() override;

private:
    float _radius = 0.0f;
    float _width = 0.0f;

    engine::Ref<library::RingShape> _ringShape;
    engine::Ref<library::RingShape> _ringFillShape;
};

}  // namespace battle
