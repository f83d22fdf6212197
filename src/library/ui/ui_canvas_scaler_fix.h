#pragma once

#include "engine/scene/component.h"
#include "library/ui/tall_screen.h"

namespace library {

/// Has the canvas scaler beside it match the width of a tall screen and the height of any other, once, at creation.
class UICanvasScalerFix final : public engine::Component {
public:
    static constexpr int ExecutionOrder = -20;
    static constexpr float ScreenRatioThreshold = TallScreenRatio;

    static void Describe(engine::TypeBuilder<UICanvasScalerFix>& type);

protected:
    void OnCreate() override { Fix(); }

private:
    void Fix();
};

}  // namespace library
