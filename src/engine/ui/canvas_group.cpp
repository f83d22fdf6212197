/*
 * Registers the group's settings and setters by name. CanvasScan and Control read the values
 * afresh each time they walk the tree, so a setter has nobody to notify.
 */
#include "engine/ui/canvas_group.h"

#include "engine/data/type_builder.h"

namespace engine {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& type)
{
    type.Base<CanvasPart>();
    type.Field("_alpha", &CanvasGroup::_alpha);
    type.Field("_takesHits", &CanvasGroup::_takesHits);
    type.Field("_isInteractable", &CanvasGroup::_isInteractable);
    type.Method("SetAlpha", &CanvasGroup::SetAlpha);
    type.Method("SetTakesHits", &CanvasGroup::SetTakesHits);
    type.Method("SetInteractable", &CanvasGroup::SetInteractable);
}

}  // namespace engine
