#pragma once

#include "engine/scene/component.h"

namespace library {

/// Plays something over a fixed time from each enabling, once or in a loop.
///
/// A single play ends by disabling the component. Deliberately, it then shows no last value at 1, and stays off when
/// its pooled object is used again.
class OverTimeEffect : public engine::Component {
public:
    float Duration = 5.0f;  ///< Seconds of game time, above 0.
    bool Loop = true;

    static void Describe(engine::TypeBuilder<OverTimeEffect>& type);

protected:
    void OnEnable() override;
    void OnFrame() override;

    /// `progress` runs from 0 to 1.
    virtual void Apply(float progress) = 0;

private:
    float _startTime = 0.0f;
};

}  // namespace library
