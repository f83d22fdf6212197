/*
 * Forwards the Assets functions to the engine's AssetStore, which holds all the state they work
 * on.
 */
#include "engine/data/assets.h"

#include "engine/core/per_engine.h"
#include "engine/data/asset_store.h"
#include "engine/platform/files.h"

namespace engine::Assets {

void AddImporter(std::string_view ending, Importer importer)
{
    PerEngine<AssetStore>().AddImporter(ending, importer);
}
Object& Load(std::string_view path, const ReferenceKind& kind)
{
    return PerEngine<AssetStore>().Load(path, kind);
}
bool Exists(std::string_view path)
{
    // A path that leaves the assets folder throws here too, and does not count as a missing file.
    return !PerEngine<AssetStore>().Locate(path).empty();
}

std::string ReadFile(std::string_view path)
{
    // Locate reports a missing file by an empty path, which becomes an error here.
    const std::filesystem::path file = PerEngine<AssetStore>().Locate(path);
    if (file.empty())
        Fail("there is no asset \"{}\"", path);
    return Files::Read(file);
}

std::vector<std::string> List(std::string_view folder)
{
    return PerEngine<AssetStore>().List(folder);
}
Asset& Adopt(std::unique_ptr<Asset> asset)
{
    return PerEngine<AssetStore>().Adopt(std::move(asset));
}
void Release(Asset& asset)
{
    PerEngine<AssetStore>().Release(asset);
}

}  // namespace engine::Assets
