/*
 * Reads data nodes into the plain field types and refuses a node of the wrong shape by saying what
 * was expected. The ReadPlain overloads are what Codec falls back on when a type has no other way
 * to be read. Larger values are put together from smaller readers: rotations, rectangles, bounds
 * and number colours go through ReadVector, and the keys of curves and gradients share
 * ReadKeyTime. ReadItems walks a list for any item type through void pointers.
 */
#include "engine/data/codec.h"

namespace engine::detail {
namespace {

template <class Vector>
Vector ReadVector(const DataNode& node)
{
    if (!node.IsList() || Count(node.Items()) != Vector::length())
        node.FailExpecting(fmt::format("a list of {} numbers", Vector::length()));
    Vector vector;
    for (int i = 0; i < Vector::length(); ++i) {
        if constexpr (std::is_same_v<Vector, Vector2Int>)
            vector[i] = node.Items()[i].AsInt();
        else
            vector[i] = node.Items()[i].AsFloat();
    }
    return vector;
}

float ReadKeyTime(const DataNode& node)
{
    const float time = node.AsFloat();
    // NaN has to be stopped here, as the check for ascending times would let it through: a
    // comparison by < with NaN is false.
    if (!std::isfinite(time))
        node.FailExpecting("a finite time");
    return time;
}

// Two keys at the same time form a jump; they get slope 0 instead of a division by zero.
float SlopeBetween(const Curve::Key& from, const Curve::Key& to)
{
    return to.Time > from.Time ? (to.Value - from.Value) / (to.Time - from.Time) : 0.0f;
}

// Works in two passes, because a missing out slope depends on the key that follows. [[0, 0], [2,
// 4]] gets slope 2 between its keys, and 0 before the first and after the last.
std::vector<Curve::Key> ReadCurveKeys(const DataNode& node)
{
    std::vector<Curve::Key> keys;
    for (const DataNode& item : node.Items()) {
        const std::vector<DataNode>& numbers = item.Items();
        if (numbers.size() < 2 || numbers.size() > 4)
            item.FailExpecting("[time, value] and up to two slopes");
        // NaN marks a slope that the data has not given, for the second pass to fill in.
        Curve::Key key{ReadKeyTime(numbers[0]), numbers[1].AsFloat(), NaN, NaN};
        if (numbers.size() > 2) {
            key.InSlope = numbers[2].AsFloat();
            // With three numbers the last is also the third, so [0, 1, 5] has slope 5 on both
            // sides, while [0, 1, 5, 6] has 5 in and 6 out.
            key.OutSlope = numbers.back().AsFloat();
        }
        // Equal times pass, so a curve can jump.
        if (!keys.empty() && key.Time < keys.back().Time)
            Fail("the keys' times must ascend");
        keys.push_back(key);
    }

    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (std::isnan(keys[i].InSlope))
            keys[i].InSlope = i > 0 ? SlopeBetween(keys[i - 1], keys[i]) : 0.0f;
        if (std::isnan(keys[i].OutSlope))
            keys[i].OutSlope = i + 1 < keys.size() ? SlopeBetween(keys[i], keys[i + 1]) : 0.0f;
    }
    return keys;
}

}  // namespace

void ReadPlain(bool& value, const DataNode& node)
{
    value = node.AsBool();
}
void ReadPlain(float& value, const DataNode& node)
{
    value = node.AsFloat();
}
void ReadPlain(double& value, const DataNode& node)
{
    value = node.AsDouble();
}
void ReadPlain(std::string& value, const DataNode& node)
{
    value = node.AsText();
}
void ReadPlain(Vector2& value, const DataNode& node)
{
    value = ReadVector<Vector2>(node);
}
void ReadPlain(Vector3& value, const DataNode& node)
{
    value = ReadVector<Vector3>(node);
}
void ReadPlain(Vector4& value, const DataNode& node)
{
    value = ReadVector<Vector4>(node);
}
void ReadPlain(Vector2Int& value, const DataNode& node)
{
    value = ReadVector<Vector2Int>(node);
}
void ReadPlain(Quaternion& value, const DataNode& node)
{
    value = FromEuler(ReadVector<Vector3>(node));
}
void ReadPlain(DataNode& value, const DataNode& node)
{
    value = node;
}

void ReadPlain(Color& value, const DataNode& node)
{
    if (node.IsList()) {
        // Three numbers get alpha 1. Any other count goes to the reader for four, which refuses
        // all but four.
        const Vector4 v =
            node.Items().size() == 3 ? Vector4(ReadVector<Vector3>(node), 1.0f) : ReadVector<Vector4>(node);
        value = {v.x, v.y, v.z, v.w};
    } else if (const std::optional<Color> color = Color::Parse(node.IsText() ? node.AsText() : "")) {
        value = *color;
    } else {
        node.FailExpecting("a colour");
    }
}

void ReadPlain(Rect& value, const DataNode& node)
{
    const auto v = ReadVector<Vector4>(node);
    value = {{v.x, v.y}, {v.z, v.w}};
}

void ReadPlain(Bounds& value, const DataNode& node)
{
    node.RefuseOtherKeys({"center", "size"});
    // Data gives the full size, but the value takes half of it: a size of 4 is stored as 2.
    value = {ReadVector<Vector3>(node.Require("center")), ReadVector<Vector3>(node.Require("size")) * 0.5f};
}

void ReadPlain(Curve& value, const DataNode& node)
{
    // Three forms are taken: a map with "keys" and perhaps "repeat", a bare list of keys, or a
    // single number for a constant curve.
    if (node.IsMap()) {
        node.RefuseOtherKeys({"keys", "repeat"});
        const DataNode* repeats = node.Find("repeat");
        value = Curve(ReadCurveKeys(node.Require("keys")), repeats && repeats->AsBool());
    } else {
        value = node.IsList() ? Curve(ReadCurveKeys(node)) : Curve::Constant(node.AsFloat());
    }
}

void ReadPlain(Gradient& value, const DataNode& node)
{
    std::vector<Gradient::Key> keys;
    // A list that starts with a number is one colour, such as [1, 0, 0], and becomes a single key,
    // as does a colour given as text. An empty list goes the other way and gives no keys.
    if (!node.IsList() || (!node.Items().empty() && node.Items().front().IsNumber())) {
        ReadPlain(keys.emplace_back().Value, node);
    } else {
        for (const DataNode& item : node.Items()) {
            if (item.Items().size() != 2)
                item.FailExpecting("[time, colour]");
            keys.push_back({ReadKeyTime(item.Items()[0])});
            ReadPlain(keys.back().Value, item.Items()[1]);
        }
    }
    value = Gradient(std::move(keys));
}

void ReadPlain(LayerMask& value, const DataNode& node)
{
    // Reset first, so the names in the data replace the field's earlier mask instead of adding to
    // it.
    value = {};
    if (node.IsText() && node.AsText() == "Everything") {
        value = LayerMask::All();
        return;
    }
    for (const DataNode& name : node.Items())
        value = value | LayerMask::Of(Layers::IndexOf(name.AsText()));
}

// The caller passes the limits of the field's type, so 300 for an 8-bit unsigned field is refused
// here and does not wrap to 44 in the cast that follows.
std::int64_t ReadInteger(const DataNode& node, std::int64_t min, std::int64_t max)
{
    const std::int64_t value = node.AsInt64();
    if (value < min || value > max)
        node.FailExpecting(fmt::format("a whole number from {} to {}", min, max));
    return value;
}

// Only names are taken: a number is refused even if it is the value of one of them.
int ReadEnum(const DataNode& node, const EnumInfo& names)
{
    const std::optional<int> value = node.IsText() ? names.Find(node.AsText()) : std::nullopt;
    if (!value)
        node.FailExpecting(fmt::format("one of {}", names.List()));
    return *value;
}

// The list must have its full size before the call, since `item` just gives addresses and adds
// nothing. The index goes to the reader as the item's place, such as "[2]".
void ReadItems(const DataNode& node, DataReader& reader, const ValueType& type, void* list,
               void* (*item)(void* list, std::size_t index))
{
    const std::vector<DataNode>& items = node.Items();
    for (std::size_t i = 0; i < items.size(); ++i)
        reader.Within(fmt::format("[{}]", i), items[i], [&] { type.Read(item(list, i), items[i], reader); });
}

}  // namespace engine::detail
