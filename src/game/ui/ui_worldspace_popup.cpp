/*
 * Ties visibility, touches and the billboard to the enabled state of one component, so callers
 * only enable or disable it.
 */
#include "game/ui/ui_worldspace_popup.h"

#include "engine/data/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "library/camera/target_camera.h"
#include "library/fx/billboard.h"

namespace game {

using namespace engine;

void UIWorldspacePopup::Describe(TypeBuilder<UIWorldspacePopup>& type)
{
    type.Requires<CanvasGroup>();
    type.Requires<library::Billboard>();
}

void UIWorldspacePopup::OnCreate()
{
    _canvasGroup = RequireComponent<CanvasGroup>();
    _billboard = RequireComponent<library::Billboard>();
    // Only a root canvas that is not an overlay is given the UI camera; a popup without a canvas
    // of its own is left as it is.
    if (auto* canvas = GetComponent<Canvas>(); canvas && canvas->IsRoot() && canvas->Mode() != CanvasMode::Overlay)
        canvas->SetCamera(&library::TargetCamera::Instance().UICamera());
    SetEnabled(false);
}

void UIWorldspacePopup::Display(bool shown) const
{
    _canvasGroup->SetAlpha(shown ? 1.0f : 0.0f);
    _canvasGroup->SetTakesHits(shown);
    _billboard->SetEnabled(shown);
}

}  // namespace game
