#pragma once

#include "engine/rendering/bitmap.h"
#include "engine/rendering/draw_list.h"
#include "engine/rendering/graphics.h"

#include <memory>

namespace engine {

class RenderTexture;

/// The sun as one camera's pass needs it.
struct Sunlight {
    Vector3 ToLight = Vectors::Up;
    Color Tint = Colors::Black;
    float ShadowStrength = 0.0f;  ///< At 0 there is no shadow pass.
    float ShadowTexel = 0.0f;     ///< In world units.
};

struct CameraPass {
    RenderTexture* Target = nullptr;  ///< Null for the screen.
    std::optional<Color> Background;
    bool PublishesDepth = false;
    Sunlight Sun;
    DrawList Casters;  ///< Its view is the light's.
    DrawList Draws;
    std::vector<const Material*> Effects;
};

/// All that goes into one picture.
struct FramePlan {
    Vector2Int Size;
    std::span<const CameraPass> Cameras;
    const DrawList& Overlay;
};

/// What turns plans into pixels. This base is the back end of a run without a device: it does nothing.
class GraphicsBackend {
public:
    virtual ~GraphicsBackend() = default;

    virtual bool IsAvailable() const { return false; }
    /// Lowers what this device is too slow for.
    virtual void Adapt(QualitySettings& /*quality*/) const {}
    /// Takes a texture to the device ahead of its first use.
    virtual void Prepare(const Texture& /*texture*/) {}
    virtual DrawStatistics Draw(const FramePlan& /*plan*/) { return {}; }
    /// Waits until all that was asked for has been drawn.
    virtual void Finish() {}
    virtual Bitmap ReadPicture() { return {}; }
    /// Copies the last picture into an area of the window, with black round it.
    virtual void Present(Rect /*area*/) {}
};

namespace Graphics {
GraphicsBackend& Backend();
void SetBackend(std::unique_ptr<GraphicsBackend> backend);
/// The frame's drawing phase.
void DrawFrame();
}  // namespace Graphics

}  // namespace engine
