#pragma once

#include "engine/core/event.h"
#include "engine/rendering/bitmap.h"
#include "engine/rendering/render_settings.h"

namespace engine {

class DrawList;
class PropertyBlock;

/// Of the last picture, all passes together.
struct DrawStatistics {
    int DrawCalls = 0;
    int ShadowDrawCalls = 0;   ///< A part of DrawCalls.
    int OverlayDrawCalls = 0;  ///< A part of DrawCalls.
    int Triangles = 0;
    /// Of processor time: culling, building and sorting the lists, and joining them into draw calls. This is all the
    /// engine's own work but setting the driver's state.
    double PlanningSeconds = 0.0;
};

/// The picture as a whole. Until a window opens, the back end does nothing and only visibility is worked out.
namespace Graphics {

EnvironmentSettings& Environment();
QualitySettings& Quality();
/// Values that every shader sees.
PropertyBlock& Globals();

/// Raised for each picture, to fill the list that is drawn last: in the order added, in screen pixels from the bottom
/// left, without depth.
Event<DrawList&>& OverlayRequested();

/// There is a graphics device.
bool IsAvailable();
/// On by default. A test or a tool that wants few pictures of many frames turns it off and calls Capture.
void SetDrawsEveryFrame(bool draws);
/// Draws the scene as it now is, and waits until the device has finished.
void DrawNow();
/// Draws the scene as it now is and reads the picture back. Throws without a graphics device.
Bitmap Capture();
const DrawStatistics& Statistics();

/// Compiles and tries the shaders of all loaded materials, and packs all loaded sprites, so that no later frame stalls
/// on them. Call it once the scene is loaded. A shader that does not compile is logged.
void WarmUp();

}  // namespace Graphics
}  // namespace engine
