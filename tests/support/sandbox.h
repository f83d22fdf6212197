#pragma once

#include "engine/core/engine.h"
#include "engine/data/assets.h"
#include "engine/data/type_registry.h"
#include "engine/scene/scene.h"

#include <memory>

namespace support {

/// A fresh engine in a temporary folder, stepped by hand: what tests and benchmarks run in.
///
/// Assets that it writes lie in front of the shipped ones, and so can replace them.
class Sandbox {
public:
    using Registration = void (*)(engine::TypeRegistry&);

    static constexpr float FrameTime = 1.0f / 60.0f;

    /// `registration` adds a layer's types, as library::RegisterLibrary does. A given data folder is used, and kept.
    explicit Sandbox(Registration registration = nullptr, std::filesystem::path dataFolder = {});
    virtual ~Sandbox();

    engine::Engine& GetEngine() { return *_engine; }
    std::filesystem::path DataFolder() const { return _dataFolder.empty() ? _folder / "data" : _dataFolder; }
    /// Quits, and starts a new engine on the same folders.
    void Restart();

    void Step(int frames = 1, float frameTime = FrameTime);
    /// As many frames as fill `seconds`.
    void Run(float seconds, float frameTime = FrameTime);

    /// Steps until `isDone()`, and says whether that came within `seconds`.
    template <class Condition>
    bool RunUntil(Condition isDone, float seconds = 10.0f, float frameTime = FrameTime)
    {
        for (float elapsed = 0.0f; !isDone() && elapsed < seconds; elapsed += frameTime)
            Step(1, frameTime);
        return static_cast<bool>(isDone());
    }

    void WriteAsset(std::string_view path, std::string_view contents);

    /// Writes an asset and loads it: a data asset, or an original as its SceneObject or a component of its root.
    template <class T = engine::SceneObject>
    T& Store(std::string_view path, std::string_view json)
    {
        WriteAsset(path, json);
        return engine::Assets::Load<T>(path);
    }

    /// As Store, under a path of its own.
    template <class T = engine::SceneObject>
    T& Store(std::string_view json)
    {
        return Store<T>(fmt::format("stored{}.json", ++_storedCount), json);
    }

    /// Puts an object into the scene from its data, `{"components": {"Beacon": {"_delay": 2}}}`, and returns it or a
    /// component of its root.
    template <class T = engine::SceneObject>
    T& Build(std::string_view json, engine::Transform* parent = nullptr)
    {
        return engine::Instantiate(Store<T>(json), parent);
    }

    /// A new root object with one component at its defaults.
    template <class T>
    T& Make(std::string name = "Object")
    {
        return engine::SceneObject::Create(std::move(name)).AddComponent<T>();
    }

protected:
    /// After a Restart.
    virtual void OnEngineStarted() {}
    virtual void OnFrameEnded() {}
    void StopEngine() { _engine.reset(); }

private:
    void StartEngine();

    Registration _registration;
    std::filesystem::path _dataFolder;
    std::filesystem::path _folder;
    std::unique_ptr<engine::Engine> _engine;
    int _storedCount = 0;
};

}  // namespace support
