#pragma once

#include "engine/scene/component.h"

namespace library {

/// Keeps another object inactive until some time after this component is enabled.
class DelayActivation final : public engine::Component {
public:
    float Delay = 0.0f;  ///< Seconds, as the segment counts them.
    engine::Ref<engine::SceneObject> Target;
    engine::Segment UpdateSegment = engine::Segment::Frame;

    static void Describe(engine::TypeBuilder<DelayActivation>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Routine ActivateLater();
};

}  // namespace library
