/*
 * Builds, queries and edits a JSON value, whose kind decides which of its storage fields counts.
 * The typed getters check the kind, directly or through one another, and end in FailExpecting on a
 * mismatch. Map and list edits borrow the same check from Members() and Items(). The file name is
 * one string shared by a whole tree; SetFile hands it down once, so values added later keep the
 * file they came with.
 */
#include "engine/data/data_node.h"

#include "engine/core/error.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {

DataNode DataNode::MakeList()
{
    return MakeList({});
}

DataNode DataNode::MakeList(std::vector<DataNode> items)
{
    DataNode node;
    node._kind = Kind::List;
    node._items = std::move(items);
    return node;
}

DataNode DataNode::MakeMap()
{
    DataNode node;
    node._kind = Kind::Map;
    return node;
}

void DataNode::SetFile(std::string_view file)
{
    ShareFile(std::make_shared<const std::string>(file));
}

bool DataNode::AsBool() const
{
    if (_kind != Kind::Bool)
        FailExpecting("true or false");
    return _integer != 0;
}

int DataNode::AsInt() const
{
    const std::int64_t value = AsInt64();
    // Compared before the cast, so 2147483648 is refused instead of turning into a negative
    // number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        FailExpecting("a whole number of 32 bits");
    return static_cast<int>(value);
}

std::int64_t DataNode::AsInt64() const
{
    if (_kind != Kind::Integer)
        FailExpecting("a whole number");
    return _integer;
}

float DataNode::AsFloat() const
{
    const double value = AsDouble();
    // Infinities and NaN pass, as a float can hold them; 1e39 is finite but beyond a float's
    // range, so it fails.
    if (std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max())
        FailExpecting("a number that fits a float");
    return static_cast<float>(value);
}

double DataNode::AsDouble() const
{
    if (IsNumber())
        return _kind == Kind::Integer ? static_cast<double>(_integer) : _number;
    // Other kinds leave _text empty, so they match none of these names and reach the failure
    // below.
    if (_text == "Infinity")
        return std::numeric_limits<double>::infinity();
    if (_text == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    if (_text == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    FailExpecting("a number");
}

const std::string& DataNode::AsText() const
{
    if (!IsText())
        FailExpecting("a text");
    return _text;
}

const std::vector<DataNode>& DataNode::Items() const
{
    if (!IsList())
        FailExpecting("a list");
    return _items;
}

const std::vector<DataNode::Member>& DataNode::Members() const
{
    if (!IsMap())
        FailExpecting("a map");
    return _members;
}

std::vector<DataNode::Member>& DataNode::Members()
{
    // Called for its kind check alone. Without as_const this overload would call itself without
    // end.
    std::as_const(*this).Members();
    return _members;
}

const DataNode* DataNode::Find(std::string_view key) const
{
    // Members() throws for anything but a map, so a null result means only that the key is absent.
    const auto member = std::ranges::find(Members(), key, &Member::Key);
    return member != _members.end() ? &member->Value : nullptr;
}

DataNode* DataNode::Find(std::string_view key)
{
    return const_cast<DataNode*>(std::as_const(*this).Find(key));
}

const DataNode& DataNode::Require(std::string_view key) const
{
    const DataNode* value = Find(key);
    if (!value)
        Fail("\"{}\" is missing", key);
    return *value;
}

void DataNode::RefuseOtherKeys(std::initializer_list<std::string_view> keys) const
{
    for (const Member& member : Members()) {
        if (std::ranges::find(keys, member.Key) == keys.end())
            Fail("there is no field \"{}\"", member.Key);
    }
}

DataNode& DataNode::Set(std::string_view key, DataNode value)
{
    // A replaced member keeps its place in the order. The returned reference holds only until the
    // member list changes.
    if (DataNode* old = Find(key))
        return *old = std::move(value);
    _members.push_back({std::string(key), std::move(value)});
    return _members.back().Value;
}

void DataNode::Remove(std::string_view key)
{
    std::erase_if(Members(), [key](const Member& member) { return member.Key == key; });
}

void DataNode::Append(DataNode item)
{
    // Throws unless this is a list; otherwise the item would be stored where no getter shows it.
    Items();
    _items.push_back(std::move(item));
}

void DataNode::FailExpecting(std::string_view expected) const
{
    constexpr std::size_t MostShown = 60;
    // The length includes the JSON quotes: a plain text of 59 letters becomes 61 characters, so 60
    // are shown, then the dots.
    const std::string found = ToJson();
    Fail("expected {}, found {}{}", expected, found.substr(0, MostShown), found.size() > MostShown ? "..." : "");
}

void DataNode::ShareFile(const std::shared_ptr<const std::string>& file)
{
    _file = file;
    for (DataNode& item : _items)
        item.ShareFile(file);
    for (Member& member : _members)
        member.Value.ShareFile(file);
}

}  // namespace engine
