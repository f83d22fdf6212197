/*
 * Resolves what a file extends into one complete tree and remembers the result by path. Get calls
 * Read, which settles whether the file is a data asset or an object, and the matching Resolve
 * method calls Get again for each base. Bases are laid down first and the file's own members are
 * merged over them. While this recursion runs, _open lists the files in progress.
 */
#include "engine/data/documents.h"

#include "engine/core/frame_costs.h"
#include "engine/core/scope_exit.h"
#include "engine/data/assets.h"

#include <algorithm>
#include <span>

namespace engine {
namespace {

constexpr std::size_t MaxExtensionDepth = 32;

// Says whether the own value displaces the base value whole. With base {"type": "A", "x": 1}, own
// {"x": 2} is merged and keeps the type, while own {"type": "B"} drops x as well. An own "extends"
// brings its own base, so nothing is merged into it.
bool Replaces(const DataNode& base, const DataNode& own)
{
    if (!base.IsMap() || !own.IsMap() || own.Find("extends"))
        return true;
    const DataNode* baseType = base.Find("type");
    const DataNode* ownType = own.Find("type");
    return ownType && (!baseType || baseType->ToJson() != ownType->ToJson());
}

void MergeMember(DataNode& map, std::string_view key, const DataNode& own)
{
    DataNode* base = map.Find(key);
    if (!base || Replaces(*base, own)) {
        map.Set(key, own);
        return;
    }
    // Base {"x": 1, "y": 2} with own {"y": 3} becomes {"x": 1, "y": 3}. Lists never get here: they
    // replace the base's list.
    for (const DataNode::Member& member : own.Members())
        MergeMember(*base, member.Key, member.Value);
}

void RemoveInherited(DataNode& map, const std::string& key)
{
    // Removing something that is not inherited is an error, so that a misspelt name does not pass
    // unnoticed.
    if (!map.Find(key))
        Fail("there is no \"{}\" to take away", key);
    map.Remove(key);
}

void MergeComponents(DataNode& components, const DataNode& own)
{
    for (const DataNode::Member& member : own.Members()) {
        // Only directly under "components" does null take a member away; deeper down MergeMember
        // stores it as a value.
        if (member.Value.IsNull())
            RemoveInherited(components, member.Key);
        else
            MergeMember(components, member.Key, member.Value);
    }
}

DataNode& MemberOrNew(DataNode& map, std::string_view key, DataNode fresh)
{
    DataNode* member = map.Find(key);
    return member ? *member : map.Set(key, std::move(fresh));
}

}  // namespace

const DataNode& Documents::Get(std::string_view path)
{
    if (const auto known = _resolved.find(path); known != _resolved.end())
        return known->second;
    // A file that is still being read has been reached again through its own bases, as when a
    // extends b and b extends a.
    if (std::ranges::find(_open, path) != _open.end())
        Fail("{} extends or contains itself", path);
    if (_open.size() == MaxExtensionDepth)
        Fail("{} lies under more than {} files that extend each other", path, MaxExtensionDepth);

    const FrameCosts::Measure loading(FrameCost::Loading);
    const std::string file(path);
    _open.push_back(file);
    const ScopeExit close([this] { _open.pop_back(); });
    // Read runs before anything is stored, so a file that fails is not remembered and the next
    // call tries it again.
    return _resolved.emplace(file, Read(file)).first->second;
}

DataNode Documents::ResolveAsset(const DataNode& own)
{
    const DataNode* base = own.Find("extends");
    if (!base)
        return own;

    // A copy, because the resolved base is shared with everything else that extends it.
    DataNode result = Get(base->AsText());
    if (!result.Find("type"))
        Fail("a data asset cannot extend the object {}", base->AsText());
    // The name belongs to the base alone and is not inherited.
    result.Remove("name");
    for (const DataNode::Member& member : own.Members()) {
        if (member.Key != "extends")
            MergeMember(result, member.Key, member.Value);
    }
    return result;
}

DataNode Documents::Read(const std::string& path)
{
    DataNode own;
    std::string text;
    // JSON is only fetched here; parsing waits for the Guard below, so that a syntax error is
    // reported with the path.
    if (path.ends_with(".json")) {
        text = Assets::ReadFile(path);
    } else if (const DataNode* data = Assets::Load<Asset>(path).ObjectData()) {
        own = *data;
        own.SetFile(path);
    } else {
        Fail("{} does not stand for an object", path);
    }

    DataNode result;
    DataReader(path).Guard([&] {
        if (own.IsNull())
            own = DataNode::Parse(text, path);
        const DataNode* base = own.Find("extends");
        // A "type", own or inherited, marks a data asset. A list of bases is possible only for
        // objects, hence the check for a text.
        if (own.Find("type") || (base && base->IsText() && Get(base->AsText()).Find("type"))) {
            result = ResolveAsset(own);
        } else {
            result = ResolveObject(own, nullptr);
            // Added after the bases, so if c extends b and b extends a, the list for c is a, b, c.
            MemberOrNew(result, RootOfKey, DataNode::MakeList()).Append(path);
        }
    });
    return result;
}

DataNode Documents::ResolveObject(const DataNode& own, const DataNode* inherited)
{
    own.RefuseOtherKeys({"extends", "name", "active", "tag", "layer", "static", "position", "rotation", "scale",
                         "components", "children"});

    DataNode result = inherited ? *inherited : DataNode::MakeMap();
    // An own "extends" discards what was inherited: the object starts again from the bases it
    // names.
    if (const DataNode* bases = own.Find("extends"))
        result = ResolveBases(*bases);

    for (const auto& [key, value] : own.Members()) {
        if (key == "children")
            ResolveChildren(MemberOrNew(result, key, DataNode::MakeMap()), value);
        else if (key == "components")
            MergeComponents(MemberOrNew(result, key, DataNode::MakeMap()), value);
        else if (key != "extends")
            result.Set(key, value);
    }
    return result;
}

DataNode Documents::ResolveBases(const DataNode& bases)
{
    DataNode result = DataNode::MakeMap();
    // A single path is treated as a list of one. Later bases are merged over earlier ones.
    for (const DataNode& path : bases.IsList() ? std::span(bases.Items()) : std::span(&bases, 1)) {
        const DataNode& base = Get(path.AsText());
        if (base.Find("type"))
            Fail("an object cannot extend the data asset {}", path.AsText());
        for (const auto& [key, value] : base.Members()) {
            if (key == RootOfKey) {
                // These lists are joined, where MergeMember would keep only the last base's.
                for (const DataNode& file : value.Items())
                    MemberOrNew(result, key, DataNode::MakeList()).Append(file);
            } else if (key != "name") {
                MergeMember(result, key, value);
            }
        }
    }
    return result;
}

void Documents::ResolveChildren(DataNode& children, const DataNode& own)
{
    for (const DataNode::Member& child : own.Members()) {
        // Nested children each add their name, giving errors such as: child "arm": child "hand":
        // and then the reason.
        DataReader(fmt::format("child \"{}\"", child.Key)).Guard([&] {
            if (child.Value.IsNull())
                RemoveInherited(children, child.Key);
            else
                children.Set(child.Key, ResolveObject(child.Value, children.Find(child.Key)));
        });
    }
}

}  // namespace engine
