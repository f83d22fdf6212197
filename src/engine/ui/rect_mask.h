#pragma once

#include "engine/ui/canvas_part.h"

namespace engine {

/// Cuts the graphics below it to its rectangle, for drawing and for hits. It costs no draw call.
///
/// The cut is upright in the root canvas: a turned mask cuts to the box round it.
class RectMask final : public CanvasPart {};

}  // namespace engine
