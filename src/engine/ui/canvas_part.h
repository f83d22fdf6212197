#pragma once

#include "engine/ui/rect_transform.h"

namespace engine {

/// The base of the components that need a RectTransform beside them. It is added when it is missing.
class CanvasPart : public Component {
public:
    static constexpr int ExecutionOrder = EngineOrder;

    RectTransform& GetRectTransform() const;

    static void Describe(TypeBuilder<CanvasPart>& type);

protected:
    CanvasPart() = default;

    void OnCreate() override;

private:
    mutable Ref<RectTransform> _rectTransform;
};

}  // namespace engine
