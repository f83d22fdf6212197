/*
 * Fills described objects from data and copies them field by field. ReadFields finds the field for
 * each map member and lets the field's type read the value, handing it this reader so that nested
 * values extend the same path of steps. Within keeps that path and Guard turns it into the start
 * of an error message. The Copier walks the same field descriptions to duplicate values; its pairs
 * must be added and sealed before Remap can find them.
 */
#include "engine/data/data_reader.h"

#include "engine/core/per_engine.h"
#include "engine/data/asset_store.h"
#include "engine/data/object_tree.h"
#include "engine/data/type_registry.h"

#include <algorithm>

namespace engine {
namespace {

struct FoundField {
    const FieldInfo* Field = nullptr;
    void* Value = nullptr;
};

// The type's own fields come before those of its base, so they win when names are equal. ToBase
// moves the pointer along with the type, since Locate needs the address of the part that declares
// the field.
FoundField FindField(const TypeInfo& type, void* instance, std::string_view name)
{
    const auto field = std::ranges::find_if(type.Fields, [name](const FieldInfo& each) { return each.IsNamed(name); });
    if (field != type.Fields.end())
        return {&*field, field->Locate(instance, field->Member)};
    return type.Base ? FindField(*type.Base, type.ToBase(instance), name) : FoundField{};
}

std::string FieldNames(const TypeInfo& type)
{
    std::string names = type.Base ? FieldNames(*type.Base) : "";
    for (const FieldInfo& field : type.Fields)
        names.append(names.empty() ? "" : ", ").append(field.Name);
    return names;
}

void CheckRequiredFields(const TypeInfo& type, const DataNode& node)
{
    for (const FieldInfo& field : type.Fields) {
        // A null value counts as absent for a required field. Giving both names is an error even
        // for an optional one, as it would be unclear which value holds.
        const DataNode* value = node.Find(field.Name);
        if (!field.FormerName.empty()) {
            const DataNode* former = node.Find(field.FormerName);
            if (value && former)
                Fail("the field \"{}\" is also given by its former name \"{}\"", field.Name, field.FormerName);
            value = value ? value : former;
        }
        if (field.IsRequired && (!value || value->IsNull()))
            Fail("the field \"{}\" is required", field.Name);
    }
    if (type.Base)
        CheckRequiredFields(*type.Base, node);
}

bool IsLocalPath(std::string_view path)
{
    // "./arm" and "/arm" are local, while "arm" is left to the asset store.
    return path.starts_with('.') || path.starts_with('/');
}

}  // namespace

DataReader::DataReader(std::string place, SceneObject* object, const TreeIndex* tree)
    : _place(std::move(place)), _object(object), _tree(tree)
{
}

void DataReader::Guard(const std::function<void()>& read)
{
    try {
        read();
    } catch (const std::exception& error) {
        std::string where = _place;
        for (std::size_t i = 0; i < _steps.size(); ++i) {
            // Place "a.json" with the steps "parts", "[2]" and "speed" gives "a.json:
            // parts[2].speed".
            const char* separator = _steps[i].starts_with('[') || where.empty() ? "" : i == 0 ? ": " : ".";
            where += separator + _steps[i];
        }
        // Data merged from several files can hold a value from a file other than the one being
        // read, so that file is named too.
        if (!_valueFile.empty() && !_place.starts_with(_valueFile))
            where += fmt::format(" (written in {})", _valueFile);
        // The steps are now part of the message; left in place, they would also lead the next
        // error.
        _steps.clear();
        Fail("{}{}{}", where, where.empty() ? "" : ": ", error.what());
    }
}

void DataReader::Within(std::string_view step, const DataNode& node, const std::function<void()>& read)
{
    // An error leaves the steps as they are, for Guard to report.
    _steps.emplace_back(step);
    // A member may come from another file than the map around it, so the outer file is put back
    // after a successful read.
    std::string outerFile = std::exchange(_valueFile, node.File());
    read();
    _valueFile = std::move(outerFile);
    _steps.pop_back();
}

void DataReader::ReadFields(const TypeInfo& type, void* instance, const DataNode& node,
                            std::initializer_list<std::string_view> reserved)
{
    for (const DataNode::Member& member : node.Members()) {
        if (std::ranges::find(reserved, member.Key) != reserved.end())
            continue;
        Within(member.Key, member.Value, [&] {
            const FoundField found = FindField(type, instance, member.Key);
            if (!found.Field)
                Fail("{} has no such field (it has: {})", type.Name, FieldNames(type));
            found.Field->Type->Read(found.Value, member.Value, *this);
        });
    }
    // Runs after the members, so a misspelt required field is reported as unknown, with the list
    // of names, rather than as missing.
    CheckRequiredFields(type, node);
}

Object* DataReader::ReadReference(const DataNode& node, const ReferenceKind& kind)
{
    if (node.IsNull())
        return nullptr;
    // A map describes the referenced object on the spot instead of naming one.
    if (node.IsMap())
        return &PerEngine<AssetStore>().ReadInPlace(node, kind, *this);
    if (!node.IsText())
        node.FailExpecting("a reference");
    return IsLocalPath(node.AsText()) ? FindLocal(node, kind) : &PerEngine<AssetStore>().Load(node.AsText(), kind);
}

std::shared_ptr<Record> DataReader::ReadRecord(const DataNode& node, const TypeInfo& fallback,
                                               bool (*accepts)(const Record&))
{
    const DataNode* name = node.Find("type");
    const TypeInfo& type = name ? Types().Get(name->AsText()) : fallback;
    std::shared_ptr<Record> record = type.MakeRecord ? type.MakeRecord() : nullptr;
    // The name can be that of any registered type, so a record is made first and then asked
    // whether it suits the field.
    if (!record || !accepts(*record))
        Fail("\"type\" must name a kind of {} that can be made, which {} is not", fallback.Name, type.Name);
    // dynamic_cast to void* gives the start of the whole object, which is what the fields of its
    // actual type are located from; a Record pointer may point inside it.
    ReadFields(type, dynamic_cast<void*>(record.get()), node, {"type"});
    return record;
}

SceneObject& DataReader::FindObject(const DataNode& node, std::string_view path) const
{
    if (!_object)
        Fail("\"{}\" is a path to an object, but this data belongs to none", path);
    // The node's file goes along because "/" means the root that belongs to the data in which the
    // path was written.
    SceneObject& start = path.starts_with('/') ? TreeIndex::RootOf(_tree, *_object, node.File()) : *_object;
    return TreeIndex::Follow(_tree, start, path);
}

Object* DataReader::FindLocal(const DataNode& node, const ReferenceKind& kind) const
{
    const auto [path, key] = TreeIndex::SplitComponentKey(node.AsText());
    return &TreeIndex::Pick(_tree, FindObject(node, path), key, kind);
}

void Copier::Seal()
{
    // Remap searches by halves and needs this order. Pairs added with rising ids skip the sort.
    if (!std::ranges::is_sorted(_pairs, {}, &Pair::OriginalId))
        std::ranges::sort(_pairs, {}, &Pair::OriginalId);
}

ObjectHandle Copier::Remap(ObjectHandle handle) const
{
    // The search stops at the first id that is not smaller, so equality still has to be checked:
    // with ids 4 and 9, handle 7 lands on 9 and is returned unchanged.
    const auto pair = std::ranges::lower_bound(_pairs, handle.InstanceId(), {}, &Pair::OriginalId);
    return pair != _pairs.end() && pair->OriginalId == handle.InstanceId() ? ObjectHandle(pair->Copy) : handle;
}

void Copier::CopyFields(const TypeInfo& type, void* to, const void* from) const
{
    void* source = const_cast<void*>(from);  // only located, never written
    if (type.Base)
        CopyFields(*type.Base, type.ToBase(to), type.ToBase(source));
    for (const FieldInfo& field : type.Fields)
        field.Type->Copy(field.Locate(to, field.Member), field.Locate(source, field.Member), *this);
}

std::shared_ptr<Record> Copier::CopyRecord(const Record& from) const
{
    // typeid looks at the object itself, so a derived record is copied with all its described
    // fields, not just those of the declared type.
    const TypeInfo& type = Types().Get(typeid(from));
    std::shared_ptr<Record> copy = type.MakeRecord();
    CopyFields(type, dynamic_cast<void*>(copy.get()), dynamic_cast<const void*>(&from));
    return copy;
}

}  // namespace engine
