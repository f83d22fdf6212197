/*
 * Finds, loads, caches and frees assets and originals. Load splits a reference into path, part and
 * component key, tries the path as an asset and falls back on an original's tree. Loading runs
 * through InBatch: the outermost call records the data assets and originals made, runs the load
 * hooks of those assets at the end, and undoes what it recorded on an error. Ownership lies in
 * _owned, while _assets maps paths to Refs, so an entry whose Ref tests false is loaded again.
 */
#include "engine/data/asset_store.h"

#include "engine/core/frame_costs.h"
#include "engine/core/per_engine.h"
#include "engine/core/scope_exit.h"
#include "engine/data/type_registry.h"
#include "engine/scene/scene_graph.h"

#include <algorithm>
#include <set>

namespace engine {
namespace {

// Counts nested ReadInPlace calls: the 32nd still loads, the 33rd fails. Nested loads share the
// batch, so the count runs on across files.
constexpr int MaxInPlaceDepth = 32;

// Refuses "a/../b", as its normal form "b" differs from it. "../b" is in normal form already,
// which is why the first part is checked as well. An empty path passes, and stands for the whole
// folder in List.
void RequireInside(std::string_view path)
{
    const std::filesystem::path parts(path);
    const bool isPlain = parts.lexically_normal().generic_string() == path && path.find('\0') == std::string_view::npos;
    if (!isPlain || parts.has_root_path() || (!parts.empty() && *parts.begin() == ".."))
        Fail("\"{}\" is not a plain path inside the assets folder", path);
}

Object& RequireKind(Object* object, const ReferenceKind& kind, std::string_view reference)
{
    if (!object)
        Fail("there is no {}", reference);
    if (!kind.Accepts(*object))
        Fail("{} is a {}, not a {}", reference, ShortTypeName(typeid(*object)), ShortTypeName(*kind.Id));
    return *object;
}

}  // namespace

// The first folder that has the file wins, so the order given to SetFolders decides which of two
// files with the same path is used.
std::filesystem::path AssetStore::Locate(std::string_view path) const
{
    RequireInside(path);
    for (const std::filesystem::path& folder : _folders) {
        if (std::error_code ignored; std::filesystem::is_regular_file(folder / path, ignored))
            return folder / path;
    }
    return {};
}

std::vector<std::string> AssetStore::List(std::string_view folder) const
{
    RequireInside(folder);
    // The set sorts the paths and merges a file that several folders have. A root without the
    // folder adds nothing, as the error code leaves its iterator at the end.
    std::set<std::string> paths;
    for (const std::filesystem::path& root : _folders) {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder, ignored)) {
            if (entry.is_regular_file())
                paths.insert(entry.path().lexically_relative(root).generic_string());
        }
    }
    return {paths.begin(), paths.end()};
}

Object& AssetStore::Load(std::string_view reference, const ReferenceKind& kind)
{
    // The short way for a plain path that is loaded already. An asset of another kind goes on,
    // since its file may also serve as an original.
    if (const auto known = _assets.find(reference);
        known != _assets.end() && known->second && kind.Accepts(*known->second))
        return *known->second;

    const auto [location, componentKey] = TreeIndex::SplitComponentKey(reference);
    const std::string path(location.substr(0, location.find('#')));
    // Without a '#' the part is empty: "a.json" has 6 characters, and the min keeps the start at
    // 6, where substr(7) would throw.
    const std::string_view part = location.substr(std::min(path.size() + 1, location.size()));

    Object* result = nullptr;
    InBatch([&, key = componentKey] {
        if (Asset* asset = FindOrLoadAsset(path)) {
            result = part.empty() ? asset : asset->FindPart(part);
            // A model also serves as an original.
            if (!asset->ObjectData() || (result && kind.Accepts(*result)))
                return;
        }
        // Reached for a file without a "type", and for an asset with object data whose own result
        // is missing or of the wrong kind.
        const TreeIndex& tree = FindOrLoadOriginal(path);
        result = &TreeIndex::Pick(&tree, TreeIndex::Follow(&tree, tree.Root(), part), key, kind);
    });
    return RequireKind(result, kind, reference);
}

// The asset is not entered in _assets, so the same data read twice gives two assets.
Asset& AssetStore::ReadInPlace(const DataNode& node, const ReferenceKind& kind, DataReader& reader)
{
    Asset* asset = nullptr;
    InBatch([&] {
        // One that extends the file in which it is written would go on for ever.
        if (_batch->InPlaceDepth == MaxInPlaceDepth)
            Fail("assets are written more than {} deep in each other: does one contain itself?", MaxInPlaceDepth);
        ++_batch->InPlaceDepth;
        const ScopeExit done([this] { --_batch->InPlaceDepth; });

        const DataNode data = _documents.ResolveAsset(node);
        const TypeInfo& type = Types().Get(data.Require("type").AsText());
        asset = &NewDataAsset(type, data, node.File());
        RequireKind(asset, kind, "this");
        ReadDataAsset(*asset, type, data, reader);
    });
    return *asset;
}

SceneObject& AssetStore::BuildScene(std::string_view path)
{
    // RollBack knows only the data assets and originals of the batch, so the scene's object has to
    // be discarded here. The try goes round the whole batch because a load hook can still fail
    // after the tree is complete.
    Ref<SceneObject> holder;
    try {
        InBatch([&] {
            const DataNode& data = _documents.Get(path);
            DataReader(std::string(path)).Guard([&] { data.RefuseOtherKeys({"children", Documents::RootOfKey}); });
            const TreeIndex tree(data, path);
            holder = tree.Root();
            tree.ReadFields(data);
        });
    } catch (...) {
        if (holder)
            PerEngine<SceneGraph>().Discard(*holder);
        throw;
    }
    return *holder;
}

Asset& AssetStore::Adopt(std::unique_ptr<Asset> asset)
{
    const int id = asset->InstanceId();
    return *_owned.emplace(id, std::move(asset)).first->second;
}

// Refs to the asset go stale at once, while its memory waits in _released until FreeReleased, for
// plain references still in use. An asset that is not in _owned is left alone, so releasing twice
// does no more than once.
void AssetStore::Release(Asset& asset)
{
    auto owned = _owned.extract(asset.InstanceId());
    if (!owned)
        return;
    asset.Invalidate();
    _released.push_back(std::move(owned.mapped()));
}

void AssetStore::FreeEverything()
{
    // One at a time and the newest first: a destructor may release others.
    while (!_owned.empty())
        _owned.extract(std::prev(_owned.end()));
    // The exchange empties the member before the old assets are destroyed. One that a destructor
    // releases meanwhile lands in the new vector, and the loop goes round again.
    while (!_released.empty())
        std::exchange(_released, {});
}

// A nested call just joins the running batch: hooks, roll-back and the clearing of documents are
// left to the outermost one.
void AssetStore::InBatch(const std::function<void()>& load)
{
    if (_batch) {
        load();
        return;
    }

    Batch batch;
    _batch = &batch;
    try {
        load();
        // Reset before the hooks run, so a load made by a hook opens a batch of its own and has
        // its hooks run before it returns.
        _batch = nullptr;
        // Assets stand here in the order in which their fields were finished. If A refers to B,
        // B's hook runs before A's, unless B was itself still being read.
        for (const Ref<Asset>& asset : batch.AwaitingHook)
            DataReader(asset->Path()).Guard([&] { asset->OnLoad(); });
    } catch (...) {
        _batch = nullptr;
        RollBack(batch);
        throw;
    }
    _documents.Clear();
}

// The released assets keep their entries in _assets, but with stale Refs, so the next load reads
// the file again. Imported files are in neither list and stay loaded.
void AssetStore::RollBack(const Batch& batch)
{
    _documents.Clear();
    for (const Ref<Asset>& asset : batch.Assets) {
        if (asset)
            Release(*asset);
    }
    for (const std::string& path : batch.Originals) {
        // Discard comes before erase, as the index is what leads to the root.
        PerEngine<SceneGraph>().Discard(_originals.at(path).Root());
        _originals.erase(path);
    }
}

/// Null when the file is an original.
Asset* AssetStore::FindOrLoadAsset(const std::string& path)
{
    if (const auto known = _assets.find(path); known != _assets.end() && known->second)
        return known->second.Get();
    if (!path.ends_with(".json"))
        return &Import(path);
    if (_originals.contains(path))
        return nullptr;

    const DataNode& data = _documents.Get(path);
    if (!data.Find("type"))
        return nullptr;

    const FrameCosts::Measure loading(FrameCost::Loading);
    DataReader reader(path);
    reader.Guard([&] {
        const TypeInfo& type = Types().Get(data.Require("type").AsText());
        Asset& asset = NewDataAsset(type, data, path);
        // Must come before the fields are read: when a.json and b.json refer to each other, b
        // finds a here, half read, instead of loading it again without end.
        _assets[path] = asset;
        ReadDataAsset(asset, type, data, reader);
    });
    return _assets[path].Get();
}

const TreeIndex& AssetStore::FindOrLoadOriginal(const std::string& path)
{
    if (const auto known = _originals.find(path); known != _originals.end())
        return known->second;

    const FrameCosts::Measure loading(FrameCost::Loading);
    const DataNode& data = _documents.Get(path);
    // The reference stays valid while ReadFields loads further originals, because a std::map does
    // not move its entries.
    const TreeIndex& tree = _originals.try_emplace(path, data, path).first->second;
    // Recorded before Store and ReadFields, so that a failure in either takes the original out
    // again.
    _batch->Originals.push_back(path);
    PerEngine<SceneGraph>().Store(tree.Root());
    tree.ReadFields(data);
    return tree;
}

Asset& AssetStore::Import(const std::string& path)
{
    const FrameCosts::Measure loading(FrameCost::Loading);
    const std::string bytes = Assets::ReadFile(path);
    // Only the last ending counts, with its dot and in the case as written: "a.tar.gz" looks for
    // ".gz".
    const auto importer = _importers.find(std::filesystem::path(path).extension().string());
    if (importer == _importers.end())
        Fail("{} is not a kind of file that can be loaded", path);

    std::unique_ptr<Asset> imported;
    DataReader(path).Guard([&] {
        imported = importer->second(path, bytes);
        imported->_path = path;
        if (imported->_name.empty())
            imported->_name = StemOf(path);
        // Runs at once, not with the batch's hooks. The asset is adopted only afterwards, so if
        // the importer or the hook throws, `imported` frees it and no entry is left behind.
        imported->OnLoad();
    });
    Asset& asset = Adopt(std::move(imported));
    _assets[path] = asset;
    return asset;
}

Asset& AssetStore::NewDataAsset(const TypeInfo& type, const DataNode& data, std::string_view path)
{
    std::unique_ptr<Object> made(type.MakeObject ? type.MakeObject() : nullptr);
    if (!dynamic_cast<Asset*>(made.get()))
        Fail("{} is not a data asset that can be made", type.Name);

    Asset& asset = Adopt(std::unique_ptr<Asset>(static_cast<Asset*>(made.release())));
    // Listed before anything is read from the data, so that a bad name or field still gets the
    // asset released.
    _batch->Assets.emplace_back(asset);
    const DataNode* name = data.Find("name");
    asset._name = name ? name->AsText() : std::string(StemOf(path));
    asset._path = path;
    return asset;
}

void AssetStore::ReadDataAsset(Asset& asset, const TypeInfo& type, const DataNode& data, DataReader& reader)
{
    // The cast to void* gives the start of the whole object, whatever its type derives from, and
    // not just that of its Asset part. "type" and "name" are let through because they have been
    // read already.
    reader.ReadFields(type, dynamic_cast<void*>(&asset), data, {"type", "name"});
    _batch->AwaitingHook.emplace_back(asset);
}

}  // namespace engine
