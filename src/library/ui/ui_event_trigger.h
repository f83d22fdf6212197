#pragma once

#include "engine/scene/component.h"

namespace library {

/// Makes the calls that data has wired to a UI object's appearing and disappearing.
class UIEventTrigger final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<UIEventTrigger>& type);

protected:
    void OnEnable() override { _onEnable.Raise(); }
    void OnDisable() override { _onDisable.Raise(); }

private:
    engine::Event<> _onEnable;
    engine::Event<> _onDisable;
};

}  // namespace library
