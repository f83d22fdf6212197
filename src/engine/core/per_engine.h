#pragma once

namespace engine {

namespace detail {
template <class T>
inline T* perEngineInstance = nullptr;

/// Has `release` called when the running engine ends; throws when no engine runs.
void AtEngineEnd(void (*release)());
void RequireEngine();
bool HasEngine();

template <class T>
[[gnu::noinline]] T& MakePerEngine()
{
    RequireEngine();
    perEngineInstance<T> = new T();
    AtEngineEnd([] {
        delete perEngineInstance<T>;
        perEngineInstance<T> = nullptr;
    });
    return *perEngineInstance<T>;
}
}  // namespace detail

/// The one `T` of the running engine: what would otherwise be a mutable static.
///
/// It is made on first use and dies with the engine, after the scene and the assets, in reverse order of creation. So
/// every test starts clean.
template <class T>
T& PerEngine()
{
    T* instance = detail::perEngineInstance<T>;
    return instance ? *instance : detail::MakePerEngine<T>();
}

}  // namespace engine
