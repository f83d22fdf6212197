/*
 * Gathers visibility handlers at creation, from the tree of _root and from the listed targets, and
 * passes a visibility state on to them. A handler found both ways is told twice.
 */
#include "battle/fx/visibility_trigger.h"

#include "battle/fx/visibility_trigger_handler.h"
#include "engine/data/type_builder.h"
#include "engine/rendering/renderer.h"

namespace battle {

using namespace engine;

void VisibilityTrigger::Describe(TypeBuilder<VisibilityTrigger>& type)
{
    type.Expects<Renderer>();
    type.Field("_root", &VisibilityTrigger::_root);
    type.Field("_targets", &VisibilityTrigger::_targets);
}

void VisibilityTrigger::OnCreate()
{
    if (_root)
        _handlers = _root->GetComponentsInChildren<IVisibilityTriggerHandler>();
    for (const Ref<Component>& target : _targets) {
        // A target that doesn't implement the interface gives null here and is left out.
        if (auto* handler = dynamic_cast<IVisibilityTriggerHandler*>(target.Get()))
            _handlers.emplace_back(handler);
    }
    // Starts the handlers off as not visible.
    Tell(false);
}

void VisibilityTrigger::Tell(bool visible) const
{
    for (const Ref<IVisibilityTriggerHandler>& handler : _handlers) {
        if (handler)
            handler->OnVisibilityChanged(visible);
    }
}

}  // namespace battle
