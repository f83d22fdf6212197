/*
 * Fits an orthographic light projection around the part of the camera's view that lies between the
 * receivers' lowest and highest points. The view is taken as a pyramid of eight edges, from the
 * eye to four far corners and around those corners. SlabBounds cuts each edge to the height range
 * and gathers what is left in the light's space, and FitShadows rounds that box to coarse sizes
 * and whole texels.
 */
#include "engine/rendering/shadow_fit.h"

#include "engine/rendering/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {
namespace {

constexpr float Step = 4.0f;          // world units
constexpr float CasterReach = 40.0f;  // how far towards the light, beyond the receivers, a caster still counts

/// Gathers, in the light's space, the parts of line segments that lie between two heights.
struct SlabBounds {
    Quaternion WorldToLight;
    float Bottom;
    float Top;
    Vector3 Min{Infinity};
    Vector3 Max{-Infinity};

    void Add(Vector3 from, Vector3 to)
    {
        if (std::max(from.y, to.y) < Bottom || std::min(from.y, to.y) > Top)
            return;
        // Each end in turn slides along the segment into the slab. From height 10 to 0 with a top
        // of 4, the first end moves 0.6 of the way and the second stays.
        for (const auto& [end, other] : {std::pair(from, to), std::pair(to, from)}) {
            const Vector3 point =
                WorldToLight * Lerp(end, other, InverseLerp(end.y, other.y, Clamp(end.y, Bottom, Top)));
            Min = glm::min(Min, point);
            Max = glm::max(Max, point);
        }
    }
};

std::array<Vector3, 4> FarCorners(const Camera& camera, float distance)
{
    const Vector2 size(camera.PixelSize());
    const auto corner = [&](float x, float y) {
        const Ray ray = camera.ScreenToRay({x, y});
        // Dividing by the cosine to the view axis puts the corners on a flat plane, not at equal
        // distances from the eye.
        return ray.PointAt(distance / Dot(ray.Direction, camera.GetTransform().Forward()));
    };
    return {corner(0.0f, 0.0f), corner(0.0f, size.y), corner(size.x, size.y), corner(size.x, 0.0f)};
}

}  // namespace

ShadowFit FitShadows(const Camera& camera, Vector3 lightDirection, const Bounds& receivers, float distance, int mapSize)
{
    // The map's columns run along the world's z: the fit is tighter, and edges along that axis show no steps.
    const Quaternion lightRotation =
        LookRotation(lightDirection, std::abs(lightDirection.z) < 0.99f ? Vectors::Forward : Vectors::Up);
    const Vector3 eye = camera.GetTransform().Position();
    // The top goes up to a multiple of Step, so 5 becomes 8, and small changes in the receivers
    // leave the slab as it was.
    SlabBounds slab{Inverse(lightRotation), std::floor(receivers.Min().y - 0.01f),
                    std::ceil(receivers.Max().y / Step + 0.01f) * Step};
    const std::array corners = FarCorners(camera, std::min(distance, camera.FarPlane()));
    for (std::size_t i = 0; i < corners.size(); ++i) {
        slab.Add(eye, corners[i]);
        slab.Add(corners[i], corners[(i + 1) % corners.size()]);
    }
    // If no edge met the slab, Min is still above Max, and the caller gets a default fit with a
    // Texel of 0.
    if (!(slab.Min.x <= slab.Max.x))
        return {};

    // An extent of 13 becomes 16. The added 0.1 keeps at least 0.4 units spare for the snapping
    // below.
    const Vector2 size = glm::ceil(Vector2(slab.Max - slab.Min) / Step + 0.1f) * Step;
    const Vector2 texel = size / static_cast<float>(mapSize);
    const Vector2 min = glm::floor((Vector2(slab.Min + slab.Max) - size) * 0.5f / texel) * texel;
    const Matrix4 projection =
        glm::orthoLH_NO(min.x, min.x + size.x, min.y, min.y + size.y, slab.Min.z - CasterReach, slab.Max.z + Step);
    return {{projection * glm::mat4_cast(slab.WorldToLight), eye, lightRotation * Vectors::Right,
             lightRotation * Vectors::Up, lightRotation * Vectors::Forward},
            std::max(texel.x, texel.y)};
}

}  // namespace engine
