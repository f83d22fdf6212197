/*
 * Works out how many pixels a canvas unit takes on a given screen. Enabling the scaler or calling
 * one of its setters makes the canvas beside it fit itself to the screen again.
 */
#include "engine/ui/canvas_scaler.h"

#include "engine/data/type_builder.h"
#include "engine/ui/canvas.h"

#include <algorithm>

namespace engine {

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& type)
{
    type.Requires<Canvas>();
    type.Field("_referenceResolution", &CanvasScaler::_referenceResolution);
    type.Field("_matchMode", &CanvasScaler::_matchMode);
    type.Field("_match", &CanvasScaler::_match);
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution)
{
    _referenceResolution = resolution;
    Apply();
}

void CanvasScaler::SetMatchMode(ScreenMatchMode mode)
{
    _matchMode = mode;
    Apply();
}

void CanvasScaler::SetMatch(float match)
{
    _match = match;
    Apply();
}

float CanvasScaler::ScaleFor(Vector2 screenSize) const
{
    // The floor of 1 keeps a zero reference from dividing by zero. A screen of 1080 by 2400
    // against a reference of 1080 by 1920 gives ratios of 1 and 1.25, so Expand returns 1 and
    // Shrink 1.25.
    const Vector2 ratio = screenSize / glm::max(_referenceResolution, 1.0f);
    if (_matchMode == ScreenMatchMode::Expand)
        return std::min(ratio.x, ratio.y);
    if (_matchMode == ScreenMatchMode::Shrink)
        return std::max(ratio.x, ratio.y);
    // A geometric blend, so that twice the width and half the height cancel at 0.5.
    const float match = Clamp01(_match);
    // For the same screen, a match of 0 gives 1, a match of 1 gives 1.25, and 0.5 gives about
    // 1.118.
    return std::pow(ratio.x, 1.0f - match) * std::pow(ratio.y, match);
}

void CanvasScaler::OnEnable()
{
    Apply();
}

void CanvasScaler::Apply()
{
    RequireComponent<Canvas>().FitToScreen();
}

}  // namespace engine
