#pragma once

#include "engine/math/vector.h"

#include <string>

namespace engine {

class Bitmap;

struct WindowOptions {
    std::string Title;
    /// Graphics with nothing on the desktop, for tests and tools.
    bool Offscreen = false;
};

/// The desktop window and its GL context, which last as long as the engine. The window can be resized, and shows the
/// screen scaled and letterboxed.
namespace Window {

/// Starts SDL's video and events, and gives Graphics its device. Throws a message of one line when there is no display
/// or no GL.
void Open(const WindowOptions& options);
bool IsOpen();
void SetIcon(const Bitmap& icon);

/// Shows the last picture drawn. It waits for the display only when the screen uses vertical sync.
void Present();

/// In the units of the window system's pointer events.
Vector2 Size();

}  // namespace Window
}  // namespace engine
