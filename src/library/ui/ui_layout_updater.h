#pragma once

#include "engine/scene/component.h"

namespace library {

/// Lets its object's layout group and size fitter run for two frames after it is enabled, and then freezes the result.
class UILayoutUpdater final : public engine::Component {
public:
    static constexpr int LayoutFrames = 2;

    static void Describe(engine::TypeBuilder<UILayoutUpdater>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override { SetLayoutEnabled(false); }

private:
    void SetLayoutEnabled(bool enabled) const;

    bool _updateOnceWhenActivated = false;  // otherwise it stays off until it is enabled from outside
    int _timer = 0;                         // late frames
};

}  // namespace library
