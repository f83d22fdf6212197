/*
 * Sets up scenery props and plays their flash. Culling, variant choice and the dirt border are
 * handled at creation, while the flash component just fetches its animator then and waits for
 * Flash, which is also bound by name. The border depends on the camera's yaw at the time of the
 * call, so UpdateBorder must run again to follow a turn.
 */
#include "game/fx/props.h"

#include "battle/animator_hash.h"
#include "engine/data/type_builder.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "library/camera/target_camera.h"

namespace game {

using namespace engine;

// A fixed horizontal direction, which does not follow the camera as it turns.
const Vector3 PropsCulling::CameraAxis = FromEuler(0.0f, -17.0f, 0.0f) * Vectors::Forward;

void PropsCulling::OnCreate()
{
    // A positive product means that the prop's forward is less than 90 degrees from the axis. At
    // exactly 90 the prop stays.
    if (Dot(GetTransform().Forward(), CameraAxis) > 0.0f)
        Destroy(GetObject());
}

void PropsRandomizer::Describe(TypeBuilder<PropsRandomizer>& type)
{
    type.Field("_variantsMeshTransforms", &PropsRandomizer::_variantsMeshTransforms);
    type.Field("_propsReflectionTransform", &PropsRandomizer::_propsReflectionTransform);
    type.Field("_isRock", &PropsRandomizer::_isRock);
}

void PropsRandomizer::OnCreate()
{
    const int count = static_cast<int>(_variantsMeshTransforms.size());
    if (count == 0)
        return;

    const int kept = Random::Range(0, count);
    for (int i = 0; i < count; ++i) {
        Transform& variant = *_variantsMeshTransforms[i];
        if (i == kept && _isRock)
            VaryRock(variant);
        // The kept variant is switched on even if it was inactive before.
        variant.GetObject().SetActive(i == kept);
        if (i != kept)
            Destroy(variant.GetObject());
    }
}

void PropsRandomizer::VaryRock(Transform& rock) const
{
    const float turn = 90.0f * static_cast<float>(Random::Range(0, 4));
    // The turn is added to the angles the rock already has, whereas the scale below replaces the
    // old one.
    rock.SetLocalEulerAngles(rock.LocalEulerAngles() + Vectors::Up * turn);

    // A draw of 2 gives a height of 1.2.
    const Vector3 scale(1.0f, 1.0f + 0.1f * static_cast<float>(Random::Range(0, 3)), 1.0f);
    rock.SetLocalScale(scale);
    if (_propsReflectionTransform)
        _propsReflectionTransform->SetLocalScale(scale);
}

void PropsFlashFX::Flash()
{
    _animator->SetEnabled(true);
    _animator->Play(battle::AnimatorHash::Flash, 0, 0.0f);
}

void PropsFlashFX::Describe(TypeBuilder<PropsFlashFX>& type)
{
    type.Method("Flash", &PropsFlashFX::Flash);
}

void PropsFlashFX::OnCreate()
{
    _animator = GetComponent<Animator>();
}

void DirtGround::UpdateBorder()
{
    constexpr float Inset = 0.05f;
    constexpr float Shift = 0.25f;
    constexpr float Depth = 0.01f;

    const float yaw = library::TargetCamera::Instance().Yaw() * DegreesToRadians;
    _borderSpriteRenderer->SetSize(RequireComponent<SpriteRenderer>().Size() - Vector2(Inset));
    // The shift keeps its length of 0.25 at any yaw: 0 degrees moves the border along y, 90
    // degrees along x.
    _borderSpriteRenderer->GetTransform().SetLocalPosition({Shift * std::sin(yaw), Shift * std::cos(yaw), Depth});
}

void DirtGround::Describe(TypeBuilder<DirtGround>& type)
{
    type.Field("_borderSpriteRenderer", &DirtGround::_borderSpriteRenderer).Required();
}

}  // namespace game
