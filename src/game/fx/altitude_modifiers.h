#pragma once

#include "engine/scene/component.h"
#include "engine/tweens/ease.h"

namespace game {

/// Lets altitude areas raise or lower a part of its object, as a ford does to those who wade through it.
///
/// Offsets do not add up: the area entered last sets the height, and leaving any area restores the resting one.
class AltitudeModifiable final : public engine::Component {
public:
    void AddOffset(float value);
    void RemoveOffset();

    static void Describe(engine::TypeBuilder<AltitudeModifiable>& type);

protected:
    void OnCreate() override;

private:
    void MoveTo(float y, engine::Ease ease);

    engine::Ref<engine::Transform> _target;
    float _startY = 0.0f;
};

/// A trigger box that gives its offset to every AltitudeModifiable that enters.
class AltitudeModifierArea final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<AltitudeModifierArea>& type);

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    float _altitudeModifier = 0.0f;
};

}  // namespace game
