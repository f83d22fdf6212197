/*
 * Runs the life of the one engine: set-up, frames, quitting and release. Step takes a frame
 * through input, physics steps, updates, drawing, destruction and audio in a fixed order, with
 * other facilities joining in through attached phases. Quit ends the game while its objects can
 * still respond, and Release then tears down what is left, so the destructor calls them in that
 * order.
 */
#include "engine/core/engine.h"

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/core/per_engine.h"
#include "engine/data/asset_store.h"
#include "engine/data/type_registry.h"
#include "engine/math/random.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/register.h"
#include "engine/routines/scheduler.h"
#include "engine/scene/scene_graph.h"
#include "engine/tweens/tween_runner.h"

namespace engine {
namespace {

constinit bool hasEngine = false;
constinit std::vector<void (*)()> releases;

struct Attachments {
    std::vector<std::pair<FramePhase, void (*)()>> Updates;
};

void RunPhase(FramePhase phase)
{
    // By index, since a facility may attach itself when it is first used.
    const auto& updates = PerEngine<Attachments>().Updates;
    for (std::size_t i = 0; i < updates.size(); ++i) {
        if (updates[i].first == phase)
            Log::Guarded(updates[i].second);
    }
}

void RunPhysicsStep(SceneGraph& scene, Scheduler& scheduler)
{
    // Needed here as well as in RunUpdates, since physics steps come before the frame's updates.
    scene.RunFirstFrameHooks();
    scene.RunHooks(FrameHook::PhysicsStep);
    scheduler.Run(Segment::PhysicsStep);
    RunPhase(FramePhase::Simulation);
}

void RunUpdates(SceneGraph& scene, Scheduler& scheduler)
{
    scene.RunFirstFrameHooks();
    scene.RunHooks(FrameHook::Frame);
    scheduler.Run(Segment::Frame);
    scheduler.Run(Segment::RealTime);
    scheduler.Run(Segment::Slow);
    scheduler.RunPostedCalls();
    PerEngine<TweenRunner>().Update();
}

void FreeDestroyedObjects(SceneGraph& scene, Scheduler& scheduler)
{
    // The locals of an ended routine may still look at its owner, so they go first.
    if (scene.HasDestroyedObjects())
        scheduler.FreeEnded();
    scene.FreeDestroyedObjects();
    PerEngine<AssetStore>().FreeReleased();
}

}  // namespace

void detail::AtEngineEnd(void (*release)())
{
    releases.push_back(release);
}

void detail::RequireEngine()
{
    if (!hasEngine)
        Fail("No engine is running: make an engine::Engine first");
}

bool detail::HasEngine()
{
    return hasEngine;
}

Engine::Engine(const EngineOptions& options)
{
    if (hasEngine)
        Fail("Only one engine can run at a time");
    // Set before the set-up, because RequireEngine throws while it is false.
    hasEngine = true;
    try {
        Log::SetConsoleEcho(options.EchoLog);
        Application::SetDataFolder(options.DataFolder);
        Preferences::Load();
        Random::Seed(options.Seed);
        PerEngine<AssetStore>().SetFolders(options.AssetFolders);
        RegisterEngine(Types());
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the partial set-up is
        // released here, which also lets another engine be made.
        Release();
        throw;
    }
}

Engine::~Engine()
{
    Quit();
    Release();
}

void Engine::Step(float seconds)
{
    if (_hasQuit)
        return;
    FrameClock& clock = PerEngine<FrameClock>();
    SceneGraph& scene = PerEngine<SceneGraph>();
    Scheduler& scheduler = PerEngine<Scheduler>();

    clock.BeginFrame(seconds);
    RunPhase(FramePhase::Input);
    RunPhase(FramePhase::PointerEvents);
    // The clock decides how many steps a frame gets, which may be none.
    while (clock.NextPhysicsStep())
        RunPhysicsStep(scene, scheduler);

    RunUpdates(scene, scheduler);
    RunPhase(FramePhase::Agents);
    RunPhase(FramePhase::Animators);
    RunPhase(FramePhase::Particles);
    // Late hooks follow the agents, animators and particles, so they can build on this frame's
    // results and still affect layout and drawing.
    scene.RunHooks(FrameHook::LateFrame);

    RunPhase(FramePhase::Layout);
    RunPhase(FramePhase::Visibility);
    RunPhase(FramePhase::Drawing);

    scheduler.Run(Segment::EndOfFrame);
    scene.DestroyDoomed();
    FreeDestroyedObjects(scene, scheduler);
    // Audio comes after the hooks and routines, so a sound both started and stopped in this frame
    // is not heard.
    RunPhase(FramePhase::Audio);
    Preferences::Flush();

    if (Application::RequestedExitCode())
        Quit();
}

void Engine::SetPaused(bool paused)
{
    if (_hasQuit || paused == _isPaused)
        return;
    // Stored before the broadcast, so a component that sets the same value again from OnPause
    // returns at once.
    _isPaused = paused;
    PerEngine<SceneGraph>().Broadcast([paused](Component& component) { component.OnPause(paused); });
    Preferences::Save();
}

void Engine::Quit()
{
    // Marks the engine as quit before any hook runs, so a call from within OnQuit, or the
    // destructor's call later, does nothing.
    if (std::exchange(_hasQuit, true))
        return;
    SceneGraph& scene = PerEngine<SceneGraph>();
    scene.Broadcast([](Component& component) { component.OnQuit(); });
    // Saving after the broadcast includes preferences that components set in OnQuit.
    Preferences::Save();
    scene.DestroyAll();
    Preferences::Flush();
}

void Engine::Attach(FramePhase phase, void (*update)())
{
    PerEngine<Attachments>().Updates.emplace_back(phase, update);
}

void Engine::Release()
{
    // Routines stop first because their locals may refer to objects, and objects go before the
    // assets they may use.
    PerEngine<Scheduler>().StopAll();
    PerEngine<SceneGraph>().FreeEverything();
    PerEngine<AssetStore>().FreeEverything();
    // Releases run from the last registered to the first. Taking each off the list before calling
    // it means that one registered during a release is run too.
    while (!releases.empty()) {
        void (*release)() = releases.back();
        releases.pop_back();
        release();
    }
    hasEngine = false;
}

}  // namespace engine
