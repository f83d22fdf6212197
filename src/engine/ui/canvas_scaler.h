#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"

namespace engine {

enum class ScreenMatchMode {
    MatchWidthOrHeight,
    Expand,  ///< The canvas is never smaller than the reference.
    Shrink,  ///< The canvas is never larger than the reference.
};
ENUM_NAMES(ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink)

/// Scales an overlay root canvas so that a layout made for the reference resolution suits any screen. A change resizes
/// the canvas inside the call.
class CanvasScaler final : public Component {
public:
    static constexpr int ExecutionOrder = EngineOrder;

    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode MatchMode() const { return _matchMode; }
    void SetMatchMode(ScreenMatchMode mode);
    /// 0 keeps the reference width, 1 the reference height.
    float Match() const { return _match; }
    void SetMatch(float match);

    /// Pixels for each canvas unit.
    float ScaleFor(Vector2 screenSize) const;

    static void Describe(TypeBuilder<CanvasScaler>& type);

protected:
    void OnEnable() override;

private:
    void Apply();

    Vector2 _referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _match = 0.0f;
};

}  // namespace engine
