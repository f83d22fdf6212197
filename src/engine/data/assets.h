#pragma once

#include "engine/data/asset.h"
#include "engine/data/codec.h"

#include <memory>

/// The asset store. Paths lie under the assets folder and keep their endings: "Prefabs/[GAME].json".
namespace engine::Assets {

/// Makes an asset of a file's bytes. It just throws the reason for a broken file; the store adds the file's name.
using Importer = std::unique_ptr<Asset> (*)(std::string_view path, std::string_view bytes);
/// `ending` is such as ".wav".
void AddImporter(std::string_view ending, Importer importer);

Object& Load(std::string_view path, const ReferenceKind& kind);

/// Loads on first use. `T` is an asset type; or, for an original, SceneObject or a component of its root.
template <class T>
T& Load(std::string_view path)
{
    return dynamic_cast<T&>(Load(path, ReferenceKindOf<T>));
}

bool Exists(std::string_view path);
/// The whole file. Throws when it is missing, or when the path leaves the assets folder.
std::string ReadFile(std::string_view path);
/// The paths of all files under a folder ("" for all), sorted.
std::vector<std::string> List(std::string_view folder);

/// Hands the store an asset made in code, which then lives as long as the engine or until it is released.
Asset& Adopt(std::unique_ptr<Asset> asset);
/// Ends an adopted asset; its memory stays until the frame's end.
void Release(Asset& asset);

template <class T, class... Args>
T& Create(Args&&... args)
{
    return static_cast<T&>(Adopt(std::make_unique<T>(std::forward<Args>(args)...)));
}

}  // namespace engine::Assets
