#pragma once

#include "engine/math/curve.h"
#include "engine/scene/component.h"

namespace engine {
class Label;
}

namespace library {

/// Counts the whole number in its object's label up or down to a new value, on game time.
class NumberTransition final : public engine::Component {
public:
    /// From the seconds since a change to the count's progress, 0 to 1. The last key's time is the duration.
    engine::Curve Speed = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    /// Starts from the number that shows now, also in the middle of a count.
    void Change(float value);

    static void Describe(engine::TypeBuilder<NumberTransition>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Routine DoTransition(float end);

    float _number = 0.0f;
    engine::Ref<engine::Label> _text;
};

}  // namespace library
