/*
 * Turns a camera's settings and its object's transform into a view matrix, and converts between
 * world points and screen pixels. GetView, WorldToScreen and ScreenToRay share HalfExtents, so
 * what is drawn and what is pointed at agree. Cameras join the engine's RenderScene while they are
 * enabled, and Main searches that list.
 */
#include "engine/rendering/camera.h"

#include "engine/core/per_engine.h"
#include "engine/data/type_builder.h"
#include "engine/platform/screen.h"
#include "engine/rendering/draw_list.h"
#include "engine/rendering/render_scene.h"
#include "engine/rendering/texture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

Camera* Camera::Main()
{
    Camera* first = nullptr;
    for (Camera* camera : PerEngine<RenderScene>().Cameras()) {
        // The tag wins at once, even for a camera that draws to a texture; the fallback must draw
        // to the screen.
        if (camera->GetObject().Tag() == "MainCamera")
            return camera;
        if (!first && !camera->TargetTexture())
            first = camera;
    }
    return first;
}

RenderTexture* Camera::TargetTexture() const
{
    return _targetTexture.Get();
}

void Camera::SetTargetTexture(RenderTexture* texture)
{
    _targetTexture = texture;
}

Vector2Int Camera::PixelSize() const
{
    return _targetTexture ? _targetTexture->Size() : Screen::Size();
}

View Camera::GetView() const
{
    const Transform& eye = GetTransform();
    // The extents hold at distance 1, so scaling by the near distance gives the frustum's near
    // rectangle.
    const Vector2 half = HalfExtents() * _nearPlane;
    const Matrix4 projection = glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, _nearPlane, _farPlane);
    // Applied right to left: the translation first brings the eye to the origin, then the inverse
    // rotation turns the world.
    const Matrix4 worldToEye = glm::translate(glm::mat4_cast(Inverse(eye.Rotation())), -eye.Position());
    return {projection * worldToEye, eye.Position(), eye.Right(), eye.Up(), eye.Forward()};
}

Vector3 Camera::WorldToScreen(Vector3 point) const
{
    const Vector3 seen = GetTransform().InverseTransformDirection(point - GetTransform().Position());
    // A point in the camera's own plane has no projection and is given the screen's centre. Behind
    // the camera z is negative and the division mirrors x and y, so callers must look at z first.
    const Vector2 fromCenter = seen.z != 0.0f ? Vector2(seen) / (HalfExtents() * seen.z) : Vector2();
    return {(fromCenter + 1.0f) * 0.5f * Vector2(PixelSize()), seen.z};
}

Ray Camera::ScreenToRay(Vector2 point) const
{
    // Undoes WorldToScreen at distance 1: pixels become -1 to 1 across the view, then camera
    // units.
    const Vector3 seen((point / Vector2(PixelSize()) * 2.0f - 1.0f) * HalfExtents(), 1.0f);
    return {GetTransform().Position(), GetTransform().TransformDirection(Normalized(seen))};
}

void Camera::Describe(TypeBuilder<Camera>& type)
{
    type.Field("_fieldOfView", &Camera::_fieldOfView);
    type.Field("_narrowestAspect", &Camera::_narrowestAspect);
    type.Field("_nearPlane", &Camera::_nearPlane);
    type.Field("_farPlane", &Camera::_farPlane);
    type.Field("_backgroundColor", &Camera::_backgroundColor);
    type.Field("_clear", &Camera::_clear);
    type.Field("_cullingMask", &Camera::_cullingMask);
    type.Field("_order", &Camera::_order);
    type.Field("_targetTexture", &Camera::_targetTexture);
    type.Field("_depthTextureMode", &Camera::_depthTextureMode);
}

void Camera::OnEnable()
{
    PerEngine<RenderScene>().Add(*this);
}

void Camera::OnDisable()
{
    PerEngine<RenderScene>().Remove(*this);
}

Vector2 Camera::HalfExtents() const
{
    const Vector2 size(PixelSize());
    const float aspect = size.x / size.y;
    // On a screen narrower than the narrowest aspect the height grows to hold the width. With 0.75
    // as the limit and an aspect of 0.5625, it grows by 1.33.
    const float height = std::tan(0.5f * _fieldOfView * DegreesToRadians) * std::max(_narrowestAspect / aspect, 1.0f);
    return {height * aspect, height};
}

}  // namespace engine
