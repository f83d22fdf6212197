#pragma once

#include "engine/scene/component.h"
#include "engine/tweens/tween.h"

#include <vector>

namespace engine {
class RectTransform;
class UIImage;
}  // namespace engine

namespace game {

/// A quick-time bar: a needle that sweeps over a quarter circle of coloured zones until it is stopped.
///
/// Angles are clockwise quarter turns from the needle at rest: the needle sweeps from 0 to 1 and back. Each zone is a
/// radial fill whose full fill spans the sweep, starting at its own rotation, so a zone covers its start up to its
/// start plus its fill amount. Zone 0 is what the needle is in when it is in no other.
class UIQTEBar final : public engine::Component {
public:
    /// Of one sweep out and back, at a Speed of 1.
    static constexpr float SweepTime = 1.2f;  // seconds
    static constexpr float FlashTime = 0.2f;  // seconds
    /// How much the HSV value of a zone rises when it flashes.
    static constexpr float FlashBrightening = 1.2f;

    /// Scales the time of a sweep, so more is slower. Read when a sweep is made, after enabling.
    float Speed = 1.0f;

    /// Starts the sweep, or starts it again from the rest, also out of a pause.
    void Play();
    /// Flashes the zone under the needle and holds the needle there. Fails without zones.
    void Stop();
    /// The zone that holds the needle; where zones overlap, the one of the higher index.
    int ZoneIndex() const;

    static void Describe(engine::TypeBuilder<UIQTEBar>& type);

protected:
    void OnDisable() override;

private:
    engine::Ref<engine::RectTransform> _cursor;
    std::vector<engine::Ref<engine::UIImage>> _zones;
    engine::Tween _cursorAnimation;  // empty until the first Play, and again after a disabling
};

}  // namespace game
