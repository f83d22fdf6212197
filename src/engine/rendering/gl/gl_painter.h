#pragma once

#include "engine/rendering/draw_batches.h"
#include "engine/rendering/gl/gl_programs.h"
#include "engine/rendering/gl/gl_resources.h"
#include "engine/rendering/graphics_backend.h"

#include <utility>

namespace engine {

/// What is the same for all draws of a pass.
struct PassSettings {
    Sunlight Sun;
    Matrix4 WorldToShadow{1.0f};
    GLuint ShadowMap = 0;
    bool HasFog = false;
    bool HasDepth = true;
};

/// Issues the draw calls of lists and full-screen passes, into whatever target is bound.
class GlPainter {
public:
    GlPainter();

    GlResources& Resources() { return _resources; }
    /// The counts since the last call.
    DrawStatistics TakeStatistics() { return std::exchange(_statistics, {}); }
    int DrawCalls() const { return _statistics.DrawCalls; }
    /// What shaders get as "_CameraDepth".
    void SetCameraDepth(GLuint texture) { _cameraDepth = texture; }

    /// Clears depth and stencil, and the colour when one is given.
    void Clear(std::optional<Color> color);
    void Paint(const DrawList& list, const PassSettings& settings);
    void PaintFullScreen(const Material& material, GLuint picture, Vector2Int size);

private:
    void Upload(const DrawList& list);
    void Paint(const DrawBatches::Batch& batch, const View& view, const PassSettings& settings);
    void BindGeometry(const DrawBatches::Batch& batch);
    void SetProperties(GlProgram& program, const DrawList::Item& item, GLuint picture);
    void SetState(const DrawList::Item& item, bool hasDepth);

    GlPrograms _programs;
    GlResources _resources;
    DrawBatches _batches;
    DrawStatistics _statistics;
    GLuint _streamLayout = 0;
    GLuint _emptyLayout = 0;
    GLuint _streamVertices = 0;
    GLuint _streamIndices = 0;
    GLuint _streamMatrices = 0;
    GLuint _cameraDepth = 0;
    int _pass = 0;
};

}  // namespace engine
