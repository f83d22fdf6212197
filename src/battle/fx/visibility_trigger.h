#pragma once

#include "engine/scene/component.h"

namespace battle {

class IVisibilityTriggerHandler;

/// Tells its handlers when the renderer on its object comes into view or leaves it. They all start out unseen.
///
/// A renderer that is switched off counts as unseen, so on a character that is to blink, put the trigger on a renderer
/// without a toon material.
class VisibilityTrigger final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<VisibilityTrigger>& type);

protected:
    void OnCreate() override;
    void OnBecameVisible() override { Tell(true); }
    void OnBecameInvisible() override { Tell(false); }

private:
    void Tell(bool visible) const;

    engine::Ref<engine::SceneObject> _root;                // its handlers and those of its active descendants are told
    std::vector<engine::Ref<engine::Component>> _targets;  // further ones

    std::vector<engine::Ref<IVisibilityTriggerHandler>> _handlers;
};

}  // namespace battle
