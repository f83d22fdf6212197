#pragma once

#include "engine/ui/canvas_part.h"

namespace engine {

/// Fades, locks or lets pointers through everything at and below its object. Groups within groups multiply.
class CanvasGroup final : public CanvasPart {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = Clamp01(alpha); }
    /// When false, pointers pass through. Alpha plays no part in that.
    bool TakesHits() const { return _takesHits; }
    void SetTakesHits(bool takesHits) { _takesHits = takesHits; }
    bool IsInteractable() const { return _isInteractable; }
    void SetInteractable(bool interactable) { _isInteractable = interactable; }

    static void Describe(TypeBuilder<CanvasGroup>& type);

private:
    float _alpha = 1.0f;
    bool _takesHits = true;
    bool _isInteractable = true;
};

}  // namespace engine
