#pragma once

#include "engine/math/geometry.h"

/// The phone's screen as the game sees it: the size that is rendered, whatever the size of the window that shows it.
namespace engine::Screen {

inline constexpr Vector2Int DefaultSize{1080, 1920};

/// In pixels.
Vector2Int Size();
int Width();
int Height();
/// Changes the render size at once. The window stays as it is.
void SetResolution(int width, int height);

/// What notches and system bars leave free, in pixels from the bottom left: on a desktop, the whole screen.
Rect SafeArea();
/// In pixels of the present resolution; the area keeps its share of the screen when that changes.
void SetSafeArea(Rect area);

/// Of the display, in hertz; 60 when there is none.
int RefreshRate();
/// Whether the window waits for the display before it shows a frame.
bool UsesVerticalSync();
void SetVerticalSync(bool uses);

/// Where the screen is shown in a window of this size: as large as fits, and centred.
Rect Letterbox(Vector2 windowSize);
/// The screen position of a point of the window, which is measured from its top left.
Vector2 FromWindowPoint(Vector2 point, Vector2 windowSize);

}  // namespace engine::Screen
