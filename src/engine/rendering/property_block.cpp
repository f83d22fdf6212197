/*
 * Turns property names into small numbers and keeps a block's values in a short list that is
 * searched by those numbers. A PropertyId is an index into one list of names for the process, so
 * equal names give equal ids. Read fills a block from data and picks the setter by the kind of
 * each value.
 */
#include "engine/rendering/property_block.h"

#include "engine/data/codec.h"
#include "engine/rendering/texture.h"

#include <algorithm>
#include <deque>

namespace engine {
namespace {

/// Only ever grows, and says nothing about a game, so it may outlive an engine.
std::deque<std::string>& PropertyNames()
{
    // A deque, because appending to it leaves its elements in place: the reference that Name
    // returns holds while more names are added.
    static std::deque<std::string> names;
    return names;
}

Vector4 ReadNumbers(const DataNode& list)
{
    if (list.Items().empty() || list.Items().size() > 4)
        list.FailExpecting("one to four numbers");
    // Missing numbers come from here, so a list of 1 and 2 reads as (1, 2, 0, 1).
    Vector4 value{0.0f, 0.0f, 0.0f, 1.0f};
    for (int i = 0; i < Count(list.Items()); ++i)
        value[i] = list.Items()[i].AsFloat();
    return value;
}

template <class T>
T ReadAs(const DataNode& node, DataReader& reader)
{
    T value;
    ReadValue(value, node, reader);
    return value;
}

}  // namespace

PropertyId::PropertyId(std::string_view name)
{
    std::deque<std::string>& names = PropertyNames();
    // A name that is not found yields the list's length, which is just the index it gets when
    // appended: the fourth name becomes 3.
    _index = static_cast<int>(std::ranges::find(names, name) - names.begin());
    if (_index == Count(names))
        names.emplace_back(name);
}

const std::string& PropertyId::Name() const
{
    return PropertyNames()[_index];
}

void PropertyBlock::SetVector(PropertyId id, Vector4 value)
{
    // Leaves the entry's texture as it is, just as SetTexture leaves the vector; one id can hold
    // both.
    FindOrAdd(id).Value = value;
}

void PropertyBlock::SetTexture(PropertyId id, Texture* texture)
{
    FindOrAdd(id).Map = texture;
}

Color PropertyBlock::GetColor(PropertyId id) const
{
    const Vector4 value = GetVector(id);
    return {value.x, value.y, value.z, value.w};
}

Vector4 PropertyBlock::GetVector(PropertyId id) const
{
    const Entry* entry = Find(id);
    return entry ? entry->Value : Vector4();
}

Texture* PropertyBlock::GetTexture(PropertyId id) const
{
    const Entry* entry = Find(id);
    return entry ? entry->Map.Get() : nullptr;
}

const PropertyBlock::Entry* PropertyBlock::Find(PropertyId id) const
{
    for (const Entry& entry : _entries) {
        if (entry.Id == id)
            return &entry;
    }
    return nullptr;
}

void PropertyBlock::Read(const DataNode& node, DataReader& reader)
{
    // Adds to what the block holds: names that the data leaves out keep their values.
    for (const DataNode::Member& member : node.Members()) {
        const PropertyId id(member.Key);
        const DataNode& value = member.Value;
        reader.Within(member.Key, value, [&] {
            if (value.IsNumber())
                SetFloat(id, value.AsFloat());
            else if (value.IsList())
                SetVector(id, ReadNumbers(value));
            else if (value.IsText() && value.AsText().starts_with('#'))
                SetColor(id, ReadAs<Color>(value, reader));
            else
                SetTexture(id, ReadAs<Ref<Texture>>(value, reader).Get());
        });
    }
}

PropertyBlock::Entry& PropertyBlock::FindOrAdd(PropertyId id)
{
    const auto found = std::ranges::find(_entries, id, &Entry::Id);
    // The reference points into the vector, so it holds only until the next entry is added.
    return found != _entries.end() ? *found : _entries.emplace_back(Entry{id});
}

}  // namespace engine
