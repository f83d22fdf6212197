#pragma once

#include "engine/core/enum_names.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {

class Material;
class RenderTexture;
struct View;

/// Whether a camera starts from its background colour, or draws over what earlier cameras drew.
enum class CameraClear { Background, DepthOnly };
ENUM_NAMES(CameraClear, Background, DepthOnly)

/// Flags. With any of them, image effects and later cameras can read the camera's depth as "_CameraDepth".
enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };
ENUM_NAMES(DepthTextureMode, None, Depth, DepthNormals, MotionVectors)

/// A perspective view along its object's +z. Cameras with a target texture draw first, then the others by their order.
class Camera final : public Component {
public:
    static constexpr int ExecutionOrder = EngineOrder;

    /// The enabled camera tagged "MainCamera", or else the first that draws to the screen.
    static Camera* Main();

    /// Vertical, in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearPlane() const { return _nearPlane; }
    float FarPlane() const { return _farPlane; }
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }
    CameraClear Clear() const { return _clear; }
    void SetClear(CameraClear clear) { _clear = clear; }
    LayerMask CullingMask() const { return _cullingMask; }
    void SetCullingMask(LayerMask mask) { _cullingMask = mask; }
    int Order() const { return _order; }
    void SetOrder(int order) { _order = order; }
    RenderTexture* TargetTexture() const;
    void SetTargetTexture(RenderTexture* texture);
    DepthTextureMode GetDepthTextureMode() const { return _depthTextureMode; }
    void SetDepthTextureMode(DepthTextureMode mode) { _depthTextureMode = mode; }

    Vector2Int PixelSize() const;
    View GetView() const;
    /// Pixels from the bottom left, and in z the distance in front of the camera.
    Vector3 WorldToScreen(Vector3 point) const;
    /// From the camera's position, with a unit direction.
    Ray ScreenToRay(Vector2 point) const;

    static void Describe(TypeBuilder<Camera>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Half the width and height of the view, one unit in front of the camera.
    Vector2 HalfExtents() const;

    float _fieldOfView = 60.0f;
    float _narrowestAspect = 0.0f;  // width over height; on a narrower screen the view keeps this one's width
    float _nearPlane = 0.3f;
    float _farPlane = 1000.0f;
    Color _backgroundColor = Colors::Black;
    CameraClear _clear = CameraClear::Background;
    LayerMask _cullingMask = LayerMask::All();
    int _order = 0;
    Ref<RenderTexture> _targetTexture;
    DepthTextureMode _depthTextureMode = DepthTextureMode::None;
};

/// A full-screen pass over the picture of the camera on the same object. Several run in their components' order.
class ImageEffect : public Component {
public:
    /// Called for each picture. The material that it returns gets the picture as "_MainTex".
    virtual const Material& PreparePass() = 0;
};

}  // namespace engine
