/*
 * Times two kinds of UI work: frames with 200 world-space health bars, from moving them to
 * submitting their renderers, and the refreshing of a canvas mesh whose label text has changed.
 * The bars are copies of one stored original, and the benchmark's argument sets how many of their
 * fills change in each frame.
 */
#include "engine/rendering/draw_list.h"
#include "engine/rendering/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_mesh.h"
#include "engine/ui/label.h"
#include "support/sandbox.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// HealthBars reaches the fill by index, so "Fill" has to stay the second child.
constexpr std::string_view HealthBar = R"({"scale": 0.01,
    "components": {"RectTransform": {"_size": [100, 24]}, "Canvas": {"_mode": "World"}, "CanvasGroup": {},
                   "UIImage": {"_sprite": "sprites/ui/bar_small_frame.svg"}},
    "children": {
        "Fade": {"components": {"RectTransform": {"_anchors": "Stretch", "_margins": [4, 4, 4, 4]}, "UIImage": {}}},
        "Fill": {"components": {"RectTransform": {"_anchors": "Stretch", "_margins": [4, 4, 4, 4]},
                                "UIImage": {"_sprite": "sprites/ui/bar_small_fill.svg"}}}}})";

/// A frame in which 200 bars move, the argument's number of them change, and all are handed to a draw list.
void HealthBars(benchmark::State& state)
{
    support::Sandbox sandbox;
    const SceneObject& original = sandbox.Store(HealthBar);
    std::vector<Ref<SceneObject>> bars;
    for (int i = 0; i < 200; ++i)
        bars.emplace_back(Instantiate(original));

    DrawList list;
    float phase = 0.0f;
    for (auto _ : state) {
        // One value drives both the position and the fill: at 0.25 every bar is at x 0.25, and a
        // changed fill has its right anchor a quarter of the way along.
        phase = Repeat(phase + 0.01f, 1.0f);
        for (int i = 0; i < Count(bars); ++i) {
            Transform& bar = bars[i]->GetTransform();
            bar.SetLocalPosition({phase, 0.0f, static_cast<float>(i)});
            if (i < state.range(0))
                bar.Child(1).GetObject().RequireComponent<RectTransform>().SetAnchorMax({phase, 1.0f});
        }
        sandbox.Step();
        // Emptied in each frame, so that the list holds one frame's bars and doesn't grow with the
        // iterations.
        list.Reset({});
        for (const Ref<SceneObject>& bar : bars)
            bar->RequireComponent<Renderer>().Submit(list);
    }
}

/// A counter that shows another number in every frame.
void ChangingLabel(benchmark::State& state)
{
    support::Sandbox sandbox;
    auto& label = sandbox.Build<Label>(R"({"components": {"Canvas": {}, "Label": {"_outline": {"Width": 0.1}}}})");
    CanvasMesh mesh;
    int count = 0;
    for (auto _ : state) {
        // Runs from 1001 to 1999, then 1000, and round again. The number always has four digits,
        // so the text changes but its length doesn't.
        label.SetText(fmt::format("{}<sprite name=\"Money\">", 1000 + ++count % 1000));
        benchmark::DoNotOptimize(mesh.Refresh(label.RequireComponent<Canvas>()));
    }
}

// With 0 the bars only move; with 200 every fill is resized too, so the difference is the cost of
// the changes.
BENCHMARK(HealthBars)->Name("UI/HealthBars")->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(ChangingLabel)->Name("UI/ChangingLabel")->Unit(benchmark::kMicrosecond);

}  // namespace
