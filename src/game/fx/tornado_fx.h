#pragma once

#include <vector>

#include "engine/rendering/material.h"
#include "engine/scene/component.h"

namespace game {

/// Holds how much of a bone chain's trailing motion shows, from 0 to 1.
class TailAnimator final : public engine::Component {
public:
    float BlendAmount = 1.0f;

    static void Describe(engine::TypeBuilder<TailAnimator>& type);
};

/// Spins a skinned funnel and scrolls its texture. Each activation puts the bones at rest and fades their sway in.
class TornadoFX final : public engine::Component {
public:
    float TextureSpeed = 2.0f;

    static void Describe(engine::TypeBuilder<TornadoFX>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    std::vector<engine::Ref<engine::Transform>> _bones;
    engine::Ref<TailAnimator> _tailAnimator;
    engine::Ref<engine::Transform> _rotationPivot;

    std::vector<engine::Vector3> _boneStartPositions;
    std::vector<engine::Quaternion> _boneStartRotations;
    engine::Ref<engine::Material> _slimeGunTornadoFXMaterial;
};

}  // namespace game
