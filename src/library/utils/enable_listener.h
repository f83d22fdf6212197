#pragma once

#include "engine/scene/component.h"

namespace library {

/// Passes its enabling and disabling on to wired events.
class EnableListener final : public engine::Component {
public:
    engine::Event<> OnEnableEvent;
    engine::Event<> OnDisableEvent;

    static void Describe(engine::TypeBuilder<EnableListener>& type);

protected:
    void OnEnable() override { OnEnableEvent.Raise(); }
    void OnDisable() override { OnDisableEvent.Raise(); }
};

}  // namespace library
