/*
 * Times 1,000 instantiations of a 12-object hierarchy that carries components, some of which come
 * from a part asset. The copies are kept only so that they can be destroyed while the timer is
 * paused.
 */
#include "support/sandbox.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// Its empty OnFrame adds a component to copy without adding work of its own to a frame.
class Script final : public Component {
protected:
    void OnFrame() override {}
};

/// A root, 3 children and 8 grandchildren, which hold a script, a collider and 4 mesh renderers.
constexpr std::string_view RichOriginal = R"({
    "components": {"CapsuleCollider": {}},
    "children": {
        "A": {"children": {"1": {"extends": "part.json"}, "2": {"extends": "part.json"}, "3": {}}},
        "B": {"children": {"1": {"extends": "part.json"}, "2": {}, "3": {}}},
        "C": {"children": {"1": {"extends": "part.json"}, "2": {}}}}})";

void InstantiateRich(benchmark::State& state)
{
    constexpr int Copies = 1000;
    support::Sandbox sandbox;
    // Written before the original is stored, because four of its grandchildren extend this asset
    // by name.
    sandbox.WriteAsset("part.json", R"({"components": {"MeshRenderer": {
        "_mesh": "models/cubes/cube.glb#Body", "_materials": ["materials/toon.json"]}}})");
    SceneObject& original = sandbox.Store(RichOriginal);
    original.AddComponent<Script>();

    std::vector<Ref<SceneObject>> copies(Copies);
    for (auto _ : state) {
        for (Ref<SceneObject>& copy : copies)
            copy = Instantiate(original);

        // Destroying the copies and stepping a frame stay out of the timing, and copies don't pile
        // up from one iteration to the next.
        state.PauseTiming();
        for (const Ref<SceneObject>& copy : copies)
            Destroy(*copy);
        sandbox.Step();
        state.ResumeTiming();
    }
}

BENCHMARK(InstantiateRich)->Name("Instantiate/Rich")->Unit(benchmark::kMillisecond);

}  // namespace
