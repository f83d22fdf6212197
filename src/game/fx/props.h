#pragma once

#include <vector>

#include "engine/animation/animator.h"
#include "engine/rendering/sprite_renderer.h"

namespace game {

/// Removes a one-sided prop that faces away from the camera.
class PropsCulling final : public engine::Component {
public:
    static const engine::Vector3 CameraAxis;

protected:
    void OnCreate() override;
};

/// Keeps one of a prop's looks and destroys the others. A rock also gets a random quarter turn and height.
class PropsRandomizer final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<PropsRandomizer>& type);

protected:
    void OnCreate() override;

private:
    void VaryRock(engine::Transform& rock) const;

    std::vector<engine::Ref<engine::Transform>> _variantsMeshTransforms;
    engine::Ref<engine::Transform> _propsReflectionTransform;
    bool _isRock = false;
};

/// Plays a prop's Flash animation. Its animator may stay switched off until then.
class PropsFlashFX final : public engine::Component {
public:
    void Flash();

    static void Describe(engine::TypeBuilder<PropsFlashFX>& type);

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::Animator> _animator;
};

/// A patch of dirt, which looks sunken because its border is shifted away from the camera.
class DirtGround final : public engine::Component {
public:
    void UpdateBorder();

    static void Describe(engine::TypeBuilder<DirtGround>& type);

protected:
    void OnCreate() override { UpdateBorder(); }

private:
    engine::Ref<engine::SpriteRenderer> _borderSpriteRenderer;
};

}  // namespace game
