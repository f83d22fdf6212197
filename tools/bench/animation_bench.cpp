/*
 * Measures the time and the allocations of whole engine frames under three loads: blended clips,
 * walking models and particles. Each benchmark fills a sandbox with copies of one stored original
 * and hands it to MeasureFrames. The setup lies outside the timed loop.
 */
#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "support/allocation_count.h"
#include "support/sandbox.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

void MeasureFrames(benchmark::State& state, support::Sandbox& sandbox)
{
    // Two seconds of play first, so the work of starting up stays out of the figures.
    sandbox.Run(2.0f);
    std::int64_t allocations = 0;
    for (auto _ : state)
        allocations += support::CountAllocations([&] { sandbox.Step(); });
    // Divides the total by the iterations: 1200 allocations in 100 frames show as 12.
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

/// 200 characters of 16 joints, each blending two clips that turn every joint.
void Animators(benchmark::State& state)
{
    constexpr int Joints = 16;
    std::string skeleton;
    std::string tracks;
    std::string path = "Joint";
    // Each pass wraps the skeleton in one more joint and adds a track for one more depth: "Joint",
    // then "Joint/Joint", and so on. After the last pass both reach 16 deep, so every track has a
    // joint to turn.
    for (int i = 0; i < Joints; ++i, path += "/Joint") {
        skeleton = R"("Joint": {"children": {)" + skeleton + "}}";
        // The first and last keys are equal, so the loop closes without a jump.
        tracks += fmt::format(R"({}{{"Path": "{}", "Property": "Rotation", "Keys": [[0, [0, 0, 0]], [0.2, [20, 5, 0]],
            [0.4, [0, 9, 0]], [0.6, [-20, 5, 0]], [0.8, [0, 0, 0]]]}})",
                              i == 0 ? "" : ",", path);
    }

    support::Sandbox sandbox;
    sandbox.WriteAsset("clip.json", R"({"type": "AnimationClip", "_tracks": [)" + tracks + "]}");
    // Gait at 0.5 stays short of the second clip's threshold of 1, which keeps the blend from
    // resting on that clip alone.
    const auto& original = sandbox.Store<Animator>(R"({"children": {)" + skeleton + R"(},
        "components": {"Animator": {"_controller": {"type": "AnimatorController", "_parameters": {"Gait": 0.5},
            "_layers": [{"States": [{"Name": "Move", "Loops": true, "BlendParameter": "Gait",
                "Blend": [{"Clip": "clip.json"}, {"Clip": "clip.json", "Threshold": 1}]}]}]}}}})");
    // Spreads the starting points over the clip: character 50 starts at 0.25. The copies are thus
    // at different places in it in the same frame.
    for (int i = 0; i < 200; ++i)
        Instantiate(original).Play(AnimationId("Move"), 0, static_cast<float>(i) / 200.0f);
    MeasureFrames(state, sandbox);
}

/// 200 of the game's own characters, walking.
void WalkingModels(benchmark::State& state)
{
    support::Sandbox sandbox;
    const auto& original = sandbox.Store<Animator>(R"({"extends": "models/characters/grunt_1.glb",
        "components": {"Animator": {"_controller": {"type": "AnimatorController",
            "_layers": [{"States": [{"Name": "Move", "Loops": true, "ModelClip": "Walk"}]}]}}}})");
    for (int i = 0; i < 200; ++i)
        Instantiate(original).Play(AnimationId("Move"), 0, static_cast<float>(i) / 200.0f);
    MeasureFrames(state, sandbox);
}

/// 100 systems of 100 particles.
void Particles(benchmark::State& state)
{
    support::Sandbox sandbox;
    // Looping keeps the emission going at 100 particles a second for as long as the benchmark
    // runs.
    const auto& original = sandbox.Store<ParticleSystem>(R"({"components": {"ParticleRenderer": {}, "ParticleSystem": {
        "_isLooping": true, "_rateOverTime": 100, "_speed": [2, 4], "_gravity": 1, "_drag": 2}}})");
    for (int i = 0; i < 100; ++i)
        Instantiate(original);
    MeasureFrames(state, sandbox);
}

BENCHMARK(Animators)->Name("Frame/Animators")->Unit(benchmark::kMillisecond);
BENCHMARK(WalkingModels)->Name("Frame/WalkingModels")->Unit(benchmark::kMillisecond);
BENCHMARK(Particles)->Name("Frame/Particles")->Unit(benchmark::kMillisecond);

}  // namespace
