#pragma once

namespace battle {

/// A component that a VisibilityTrigger tells when its renderer comes into view or leaves it.
class IVisibilityTriggerHandler {
public:
    virtual void OnVisibilityChanged(bool visible) = 0;

protected:
    ~IVisibilityTriggerHandler() = default;
};

}  // namespace battle
