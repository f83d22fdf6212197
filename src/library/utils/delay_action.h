#pragma once

#include "engine/scene/component.h"

namespace library {

/// Raises a wired event once a delay has passed, after it is enabled or when it is asked to.
class DelayAction final : public engine::Component {
public:
    /// Starts the delay at every enabling.
    bool AutoPlay = true;
    float Delay = 1.0f;  ///< Seconds of game time.
    engine::Event<> Action;

    bool IsRunning() const { return _isPending; }
    /// A start is ignored while a delay is pending.
    void StartDelay() { StartDelay(Delay); }
    void StartDelay(float delay);

    static void Describe(engine::TypeBuilder<DelayAction>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine RaiseAfter(float delay);

    bool _isPending = false;
};

}  // namespace library
