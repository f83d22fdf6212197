#pragma once

#include "engine/core/ref.h"
#include "engine/data/type_info.h"

#include <string>
#include <string_view>

namespace engine {

/// Something loaded once and shared, which the asset store owns.
///
/// A data asset is a JSON map with a "type" and described fields, in a file of its own or written in place of a
/// reference. Other kinds of file come through an importer (assets.h).
class Asset : public Object {
public:
    /// The data's "name", or else the file's name without its ending.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// Under the assets folder; empty for an asset made in code.
    const std::string& Path() const { return _path; }

    /// Runs once, when the asset and all that it refers to have been read. Throw to refuse the data.
    virtual void OnLoad() {}
    /// What "path#name" refers to, for a file that holds several things.
    virtual Object* FindPart(std::string_view /*name*/) { return nullptr; }
    /// For a file that an original can extend, such as a model: the object that it stands for, as data.
    virtual const DataNode* ObjectData() const { return nullptr; }

protected:
    Asset() = default;

private:
    friend class AssetStore;

    std::string _name;
    std::string _path;
};

}  // namespace engine
