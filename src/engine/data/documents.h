#pragma once

#include "engine/data/data_node.h"

#include <map>

namespace engine {

/// Reads the JSON files of the assets and resolves every "extends" in them, once for each file.
class Documents {
public:
    /// The member of a resolved object that lists the files whose root it is.
    static constexpr std::string_view RootOfKey = "$rootOf";

    /// A data asset's map, which has a "type", or else an object's. Errors name the file.
    const DataNode& Get(std::string_view path);
    /// The same for a data asset that is written in place.
    DataNode ResolveAsset(const DataNode& own);
    /// Frees the files; they are read again if they are needed again.
    void Clear() { _resolved.clear(); }

private:
    DataNode Read(const std::string& path);
    DataNode ResolveObject(const DataNode& own, const DataNode* inherited);
    DataNode ResolveBases(const DataNode& bases);
    void ResolveChildren(DataNode& children, const DataNode& own);

    std::map<std::string, DataNode, std::less<>> _resolved;
    std::vector<std::string> _open;
};

}  // namespace engine
