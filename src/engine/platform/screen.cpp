/*
 * Holds the game's own screen size, per engine, and maps window points onto it. The window may
 * have another size or shape: Letterbox fits the screen into it, and FromWindowPoint inverts that
 * fit for pointer positions. The safe area is stored with the size it was given for and is scaled
 * when read.
 */
#include "engine/platform/screen.h"

#include "engine/core/error.h"
#include "engine/core/per_engine.h"

#include <SDL.h>

#include <algorithm>

namespace engine::Screen {
namespace {

constexpr int FallbackRefreshRate = 60;

struct State {
    Vector2Int Size = DefaultSize;
    Rect SafeArea{{0.0f, 0.0f}, DefaultSize};
    Vector2 SafeAreaBasis = DefaultSize;  // the size at which the safe area was given
    bool UsesVerticalSync = false;
};

}  // namespace

Vector2Int Size()
{
    return PerEngine<State>().Size;
}

int Width()
{
    return Size().x;
}

int Height()
{
    return Size().y;
}

void SetResolution(int width, int height)
{
    // Letterbox and the safe area's scaling divide by this size, so neither side may be zero.
    if (width <= 0 || height <= 0)
        Fail("The screen cannot be {} x {} pixels", width, height);
    PerEngine<State>().Size = {width, height};
}

Rect SafeArea()
{
    const State& state = PerEngine<State>();
    // An inset of 100 given at a height of 2000 becomes 50 once the height is 1000.
    const auto rescale = [&state](Vector2 v) { return v * Vector2(Size()) / state.SafeAreaBasis; };
    return {rescale(state.SafeArea.Min), rescale(state.SafeArea.Size)};
}

void SetSafeArea(Rect area)
{
    PerEngine<State>().SafeArea = area;
    PerEngine<State>().SafeAreaBasis = Size();
}

int RefreshRate()
{
    // A mode that SDL cannot give, or one with a rate of 0, leads to the fallback.
    SDL_DisplayMode mode{};
    const bool isKnown =
        SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0;
    return isKnown ? mode.refresh_rate : FallbackRefreshRate;
}

bool UsesVerticalSync()
{
    return PerEngine<State>().UsesVerticalSync;
}

void SetVerticalSync(bool uses)
{
    PerEngine<State>().UsesVerticalSync = uses;
}

// The smaller ratio keeps the whole screen visible. An 800 x 600 screen in a 1600 x 900 window is
// scaled by 1.5 to 1200 x 900, with bars of 200 at the left and right.
Rect Letterbox(Vector2 windowSize)
{
    const Vector2 screen = Size();
    const Vector2 shown = screen * std::min(windowSize.x / screen.x, windowSize.y / screen.y);
    return {(windowSize - shown) * 0.5f, shown};
}

Vector2 FromWindowPoint(Vector2 point, Vector2 windowSize)
{
    // The lower bound of 1 keeps a window without area from causing a division by zero.
    const Rect shown = Letterbox(glm::max(windowSize, 1.0f));
    // Window points count down from the top, hence the flip of y. In the window above, (800, 450)
    // gives (400, 300); a point on a bar lands outside the screen and is not clamped.
    return (Vector2(point.x, windowSize.y - point.y) - shown.Min) * Vector2(Size()) / shown.Size;
}

}  // namespace engine::Screen
