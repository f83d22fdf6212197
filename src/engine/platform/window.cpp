/*
 * Opens one SDL window with an OpenGL ES context per engine and shows the rendered picture in it.
 * Open fills the State that PerEngine keeps, then hands the GL backend to Graphics. Without a
 * context, SetIcon and Present do nothing and Size gives the screen's size. Present passes the
 * letterboxed area to the backend before it swaps the buffers.
 */
#include "engine/platform/window.h"

#include "engine/core/error.h"
#include "engine/core/per_engine.h"
#include "engine/platform/screen.h"
#include "engine/rendering/gl/gl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace engine::Window {
namespace {

/// Of the usable desktop; the rest is left to the title bar.
constexpr float DesktopShare = 0.92f;

struct State {
    ~State()
    {
        // The context goes before its window, and both before the video subsystem they depend on.
        // The checks allow for a State that a failed Open left half filled.
        if (Context)
            SDL_GL_DeleteContext(Context);
        if (Handle)
            SDL_DestroyWindow(Handle);
        if (HasVideo)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool HasVideo = false;
    SDL_Window* Handle = nullptr;
    SDL_GLContext Context = nullptr;
    std::optional<bool> UsesVerticalSync;
};

void StartVideo(State& state, bool offscreen)
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else if (!SDL_getenv("XDG_RUNTIME_DIR"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");  // Wayland cannot work then, and its library would print a complaint
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        Fail("there is no display: {}", SDL_GetError());
    // Set before the driver is checked, so that the destructor shuts video down even if that check
    // fails.
    state.HasVideo = true;

    // Without a display SDL falls back to one of these by itself, and the game would run unseen.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") && (!wanted || driver != wanted))
        Fail("there is no display to open a window on");
}

Vector2Int FirstSize()
{
    const Vector2 screen(Screen::Size());
    SDL_Rect desktop{};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0)
        return screen;
    // The smaller ratio wins and 1 caps it, so the window keeps the screen's shape and is never
    // enlarged. A 1080 x 1920 screen on a usable desktop of 1920 x 1040 gets the ratios 1.64 and
    // 0.498, and so a window of 538 x 957.
    const Vector2 room = Vector2(desktop.w, desktop.h) * DesktopShare / screen;
    return glm::round(screen * std::min({room.x, room.y, 1.0f}));
}

}  // namespace

void Open(const WindowOptions& options)
{
    State& state = PerEngine<State>();
    if (state.HasVideo)
        Fail("the window can be opened only once");
    StartVideo(state, options.Offscreen);

    // SDL reads these attributes when it creates the window and the context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the window only ever takes a finished picture

    const Vector2Int size = FirstSize();
    state.Handle = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                    size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    state.Context = state.Handle ? SDL_GL_CreateContext(state.Handle) : nullptr;
    if (!state.Context)
        Fail("there is no OpenGL ES 3.0: {}", SDL_GetError());
    Graphics::SetBackend(MakeGlBackend());
}

bool IsOpen()
{
    return PerEngine<State>().Context != nullptr;
}

void SetIcon(const Bitmap& icon)
{
    if (!IsOpen())
        return;
    // SDL wants the top row first, while a Bitmap starts at the bottom. The surface borrows this
    // memory, so the vector must outlive it.
    std::vector<Pixel> topDown;
    for (int y = icon.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < icon.Width(); ++x)
            topDown.push_back(icon.At(x, y));
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(topDown.data(), icon.Width(), icon.Height(), 32,
                                                              4 * icon.Width(), SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(PerEngine<State>().Handle, surface);
    SDL_FreeSurface(surface);
}

void Present()
{
    if (!IsOpen())
        return;
    State& state = PerEngine<State>();
    // The stored value starts empty, which equals neither true nor false, so the first frame sets
    // the interval too; after that only a change does.
    if (const bool waits = Screen::UsesVerticalSync(); std::exchange(state.UsesVerticalSync, waits) != waits)
        SDL_GL_SetSwapInterval(waits ? 1 : 0);

    Vector2Int pixels;
    SDL_GL_GetDrawableSize(state.Handle, &pixels.x, &pixels.y);
    Graphics::Backend().Present(Screen::Letterbox(pixels));
    SDL_GL_SwapWindow(state.Handle);
}

Vector2 Size()
{
    Vector2Int size = Screen::Size();
    if (IsOpen())
        SDL_GetWindowSize(PerEngine<State>().Handle, &size.x, &size.y);
    return size;
}

}  // namespace engine::Window
