#pragma once

#include "engine/scene/component.h"

namespace library {

/// Makes its object's collider a trigger and, while enabled, passes the contacts on to wired events.
class TriggerListener final : public engine::Component {
public:
    engine::Event<engine::Collider&> OnEnterEvent;
    engine::Event<engine::Collider&> OnExitEvent;

    static void Describe(engine::TypeBuilder<TriggerListener>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Ref<engine::Collider> _collider;
};

}  // namespace library
