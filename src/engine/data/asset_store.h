#pragma once

#include "engine/data/assets.h"
#include "engine/data/documents.h"
#include "engine/data/object_tree.h"

#include <filesystem>

namespace engine {

/// Owns the assets, and loads each file once. Game code reaches it through assets.h.
///
/// A file is known before its fields are read, so files may refer to each other in cycles. Load hooks wait until the
/// outermost load has read everything, and a load that fails takes all that it had read with it.
class AssetStore {
public:
    void SetFolders(std::vector<std::filesystem::path> folders) { _folders = std::move(folders); }
    void AddImporter(std::string_view ending, Assets::Importer importer) { _importers[std::string(ending)] = importer; }

    /// Empty when no folder has the file. Throws for a path that leaves the folders.
    std::filesystem::path Locate(std::string_view path) const;
    std::vector<std::string> List(std::string_view folder) const;

    Object& Load(std::string_view reference, const ReferenceKind& kind);
    /// A data asset written in place of a reference. Only called during a load, or under a reader's Guard.
    Asset& ReadInPlace(const DataNode& node, const ReferenceKind& kind, DataReader& reader);
    /// An object, in no scene yet, whose children are the scene's roots.
    SceneObject& BuildScene(std::string_view path);

    Asset& Adopt(std::unique_ptr<Asset> asset);
    void Release(Asset& asset);
    void FreeReleased() { _released.clear(); }
    void FreeEverything();

private:
    /// What the outermost load has made so far.
    struct Batch {
        std::vector<Ref<Asset>> Assets;
        std::vector<Ref<Asset>> AwaitingHook;
        std::vector<std::string> Originals;
        int InPlaceDepth = 0;
    };

    void InBatch(const std::function<void()>& load);
    void RollBack(const Batch& batch);
    Asset* FindOrLoadAsset(const std::string& path);
    const TreeIndex& FindOrLoadOriginal(const std::string& path);
    Asset& Import(const std::string& path);
    Asset& NewDataAsset(const TypeInfo& type, const DataNode& data, std::string_view path);
    void ReadDataAsset(Asset& asset, const TypeInfo& type, const DataNode& data, DataReader& reader);

    std::vector<std::filesystem::path> _folders;
    std::map<std::string, Assets::Importer, std::less<>> _importers;
    Documents _documents;
    std::map<int, std::unique_ptr<Asset>> _owned;  // by instance id, and so by age
    std::vector<std::unique_ptr<Asset>> _released;
    std::map<std::string, Ref<Asset>, std::less<>> _assets;
    std::map<std::string, TreeIndex, std::less<>> _originals;
    Batch* _batch = nullptr;
};

}  // namespace engine
