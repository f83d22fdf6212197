/*
 * Finds where the ray through a screen point crosses a rectangle's plane; without a camera, screen
 * pixels serve as world units.
 */
#include "engine/ui/pointer_event.h"

#include "engine/rendering/camera.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Vector2 PointerEvent::PositionIn(const RectTransform& rect) const
{
    return ScreenToLocal(rect, Position, PressCamera.Get()).value_or(Vector2(0.0f));
}

std::optional<Vector2> ScreenToLocal(const RectTransform& rect, Vector2 screenPoint, const Camera* camera)
{
    const Ray ray = camera ? camera->ScreenToRay(screenPoint) : Ray{{screenPoint, 0.0f}, Vectors::Forward};
    const Matrix4& toWorld = rect.GetTransform().LocalToWorld();

    // Solves origin + x * right + y * up = ray.PointAt(z).
    const glm::mat3 axes{Vector3(toWorld[0]), Vector3(toWorld[1]), -ray.Direction};
    // The ray runs along the plane, or the rectangle is scaled to nothing.
    if (glm::determinant(axes) == 0.0f)
        return std::nullopt;
    const Vector3 solution = glm::inverse(axes) * (ray.Origin - Vector3(toWorld[3]));
    // The plane is met behind the camera; an overlay accepts either side.
    if (camera && solution.z < 0.0f)
        return std::nullopt;
    return Vector2(solution);
}

}  // namespace engine
