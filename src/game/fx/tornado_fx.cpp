/*
 * Records the pose of the bones once at creation and writes it back on each enable, then starts a
 * routine that raises the tail's blend amount from 0 to 1. Meanwhile every frame scrolls the
 * funnel's texture and turns the pivot. Recorded poses are matched to bones by index, so the bone
 * list must keep its length and order after creation.
 */
#include "game/fx/tornado_fx.h"

#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/rendering/skinned_mesh_renderer.h"

namespace game {

using namespace engine;

namespace {

constexpr float SpinSpeed = 180.0f;  // degrees a second
constexpr float BlendInDelay = 0.25f;
constexpr float BlendInSpeed = 2.0f;

Routine BlendIn(Ref<TailAnimator> tail)
{
    tail->BlendAmount = 0.0f;
    co_await Wait(BlendInDelay);
    // The tail is tested again after each wait, because it may have been destroyed in between.
    while (tail && tail->BlendAmount < 1.0f) {
        tail->BlendAmount += BlendInSpeed * Time::Delta();
        co_await NextStep();
    }
    // The last step can overshoot: from 0.99, a frame of 0.02 seconds gives 1.03.
    if (tail)
        tail->BlendAmount = 1.0f;
}

}  // namespace

void TailAnimator::Describe(TypeBuilder<TailAnimator>& type)
{
    type.Field("BlendAmount", &TailAnimator::BlendAmount);
}

void TornadoFX::Describe(TypeBuilder<TornadoFX>& type)
{
    type.Field("_bones", &TornadoFX::_bones);
    type.Field("_tailAnimator", &TornadoFX::_tailAnimator).Required();
    type.Field("_rotationPivot", &TornadoFX::_rotationPivot).Required();
    type.Field("TextureSpeed", &TornadoFX::TextureSpeed);
}

void TornadoFX::OnCreate()
{
    const Ref<SkinnedMeshRenderer> funnel = GetComponentInChildren<SkinnedMeshRenderer>();
    _slimeGunTornadoFXMaterial = funnel->OwnMaterial();
    for (const Ref<Transform>& bone : _bones) {
        _boneStartPositions.push_back(bone->LocalPosition());
        _boneStartRotations.push_back(bone->LocalRotation());
    }
}

void TornadoFX::OnEnable()
{
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        _bones[i]->SetLocalPosition(_boneStartPositions[i]);
        _bones[i]->SetLocalRotation(_boneStartRotations[i]);
    }
    // Deliberately not bound to this object: a blend that has begun goes on after a deactivation.
    Routines::Start(BlendIn(_tailAnimator));
}

void TornadoFX::OnDisable()
{
    if (_tailAnimator)
        _tailAnimator->BlendAmount = 0.0f;
}

void TornadoFX::OnFrame()
{
    Material& material = *_slimeGunTornadoFXMaterial;
    material.SetMainTextureOffset(material.MainTextureOffset() + Vector2(0.0f, TextureSpeed * Time::Delta()));
    // A frame of 0.02 seconds turns the pivot by 3.6 degrees, and a full turn takes two seconds.
    _rotationPivot->SetLocalRotation(_rotationPivot->LocalRotation() *
                                     AngleAxis(SpinSpeed * Time::Delta(), Vectors::Forward));
}

}  // namespace game
