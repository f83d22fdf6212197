/*
 * Produces pictures by letting the planner turn the scene into a plan and the back end draw that
 * plan. Settings, global values, planner, back end and statistics live in one State per engine,
 * which the accessors expose. DrawFrame, DrawNow and Capture share the private Draw and differ in
 * when they run it and what they ask of the back end afterwards.
 */
#include "engine/rendering/graphics.h"

#include "engine/core/error.h"
#include "engine/core/per_engine.h"
#include "engine/core/processor_clock.h"
#include "engine/rendering/frame_planner.h"
#include "engine/rendering/render_scene.h"
#include "engine/rendering/sprite.h"

#include <algorithm>

namespace engine::Graphics {
namespace {

// Backend starts as the base class that does nothing, so it can be dereferenced before a window
// exists.
struct State {
    EnvironmentSettings Environment;
    QualitySettings Quality;
    PropertyBlock Globals;
    Event<DrawList&> OverlayRequested;
    std::unique_ptr<GraphicsBackend> Backend = std::make_unique<GraphicsBackend>();
    FramePlanner Planner;
    DrawStatistics Statistics;
    bool DrawsEveryFrame = true;
};

void Draw()
{
    State& state = PerEngine<State>();
    if (!IsAvailable())
        return;
    const double start = ThreadProcessorSeconds();
    // The plan only refers to its cameras and overlay, so their storage must last until the back
    // end has drawn it.
    const FramePlan plan = state.Planner.Plan();
    const double planning = ThreadProcessorSeconds() - start;
    state.Statistics = state.Backend->Draw(plan);
    // Added, not assigned, so that planning time which the back end reports itself is kept.
    state.Statistics.PlanningSeconds += planning;
}

void PackLoadedSprites()
{
    std::vector<Ref<Sprite>>& sprites = PerEngine<RenderScene>().LoadedSprites;
    // Must come first, as the steps below dereference every entry.
    std::erase_if(sprites, [](const Ref<Sprite>& sprite) { return !sprite; });
    // Shelves waste least when the tall pictures come first.
    std::ranges::stable_sort(sprites, std::greater(), [](const Ref<Sprite>& sprite) { return sprite->Size().y; });
    // The many small ones alternate on a screen, so they share the first page; the few banners take what is left.
    constexpr int SmallArea = 320 * 320;
    // Being stable, this keeps the tall-first order within both groups. A sprite of 320 x 320
    // still counts as small, one of 640 x 200 (128000 pixels) does not.
    std::ranges::stable_partition(
        sprites, [](const Ref<Sprite>& sprite) { return sprite->Size().x * sprite->Size().y <= SmallArea; });
    Sprite::PackAll(sprites);
    for (const Ref<Sprite>& sprite : sprites)
        Backend().Prepare(*sprite->Region().Page);
}

}  // namespace

EnvironmentSettings& Environment()
{
    return PerEngine<State>().Environment;
}

QualitySettings& Quality()
{
    return PerEngine<State>().Quality;
}

PropertyBlock& Globals()
{
    return PerEngine<State>().Globals;
}

Event<DrawList&>& OverlayRequested()
{
    return PerEngine<State>().OverlayRequested;
}

GraphicsBackend& Backend()
{
    return *PerEngine<State>().Backend;
}

// The back end must not be null, since it is used at once. Adapting may lower the current quality
// settings.
void SetBackend(std::unique_ptr<GraphicsBackend> backend)
{
    PerEngine<State>().Backend = std::move(backend);
    Backend().Adapt(Quality());
}

bool IsAvailable()
{
    return Backend().IsAvailable();
}

void SetDrawsEveryFrame(bool draws)
{
    PerEngine<State>().DrawsEveryFrame = draws;
}

void DrawFrame()
{
    if (PerEngine<State>().DrawsEveryFrame)
        Draw();
}

void DrawNow()
{
    Draw();
    Backend().Finish();
}

Bitmap Capture()
{
    // Checked here because Draw returns silently without a device, and there would be no new
    // picture to read.
    if (!IsAvailable())
        Fail("there is no picture without a graphics device: open a window first");
    Draw();
    return Backend().ReadPicture();
}

const DrawStatistics& Statistics()
{
    return PerEngine<State>().Statistics;
}

void WarmUp()
{
    if (!IsAvailable())
        return;
    PackLoadedSprites();
    // Goes straight to the back end, so the warm-up's counts never reach Statistics. The sprites
    // are packed before this.
    Backend().Draw(PerEngine<State>().Planner.PlanWarmUp());
    DrawNow();
}

}  // namespace engine::Graphics
