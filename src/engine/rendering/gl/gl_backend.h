#pragma once

#include "engine/rendering/graphics_backend.h"

namespace engine {

/// The OpenGL ES 3.0 back end, for the context that is current. What it makes on the device dies with that context.
std::unique_ptr<GraphicsBackend> MakeGlBackend();

}  // namespace engine
