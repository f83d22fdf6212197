#pragma once

#include "engine/scene/component.h"

namespace engine {
class Label;
}

namespace library {

/// Writes the average frame rate into its object's label. Outside a debug build it switches its object off.
class UIFPS final : public engine::Component {
public:
    float UpdateInterval = 0.5f;  ///< Seconds of game time.

    static void Describe(engine::TypeBuilder<UIFPS>& type);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void ShowRate(float rate) const;

    float _accum = 0.0f;  // the sum of the interval's frame rates
    int _frames = 0;
    float _timeleft = 0.0f;
    engine::Ref<engine::Label> _fpsText;
};

}  // namespace library
