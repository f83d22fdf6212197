#pragma once

#include "battle/ui/ability_shape_cursor.h"

namespace library {
class RectangleShape;
}

namespace battle {

/// A straight strip, which a danger fills along its length.
class RectangleCursor final : public AbilityShapeCursor {
public:
    /// Arrow reaches forward from the cursor's origin; the other two lie around it.
    enum class ModeType { Arrow = 0, PositionWidth = 1, PositionLength = 2 };

    static constexpr float ColliderHeight = 2.0f;

    ModeType Mode() const { return _mode; }
    void SetMode(ModeType mode) { _mode = mode; }
    float Length() const { return _length; }
    void SetLength(float length) { _length = length; }
    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }

    static void Describe(engine::TypeBuilder<RectangleCursor>& type);

protected:
    void InitializeDimensions() override;
    void UpdateDangerFill(float fillRatio) override;

    void OnCreate() override;

private:
    float _length = 0.0f;
    float _width = 0.0f;
    ModeType _mode = ModeType::Arrow;

    engine::Ref<library::RectangleShape> _rectangleShape;
    engine::Ref<library::RectangleShape> _rectangleFillShape;
};

}  // namespace battle
