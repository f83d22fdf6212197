/*
 * Turns JSON text into a DataNode tree and back. For reading, the library's parser drives
 * DataParser: scalars go straight to Add, while a container waits on the _open stack until its end
 * event moves it into its parent. An event reports a problem by throwing, which ends the parse and
 * reaches the caller of Parse. For writing, Convert rebuilds the tree as a library value, which
 * dump prints.
 */
#include "engine/data/data_node.h"

#include "engine/core/error.h"

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

/// Builds a DataNode from the JSON library's parse events, whose names are that library's.
class DataParser {
public:
    // Also bounds the recursion of Convert and ShareFile over parsed trees.
    static constexpr std::size_t MaxDepth = 128;

    DataNode TakeResult() { return std::move(_result); }

    bool null() { return Add({}); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(std::int64_t value) { return Add(value); }
    bool number_float(double value, const std::string&) { return Add(value); }
    bool string(std::string& value) { return Add(std::move(value)); }
    bool binary(Json::binary_t&) { return false; }
    bool start_object(std::size_t) { return Open(DataNode::MakeMap()); }
    bool start_array(std::size_t) { return Open(DataNode::MakeList()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool number_unsigned(std::uint64_t value)
    {
        // 9223372036854775807 still fits and stays whole; 9223372036854775808 becomes a double,
        // and larger numbers may lose their last digits.
        const bool fits = value <= std::numeric_limits<std::int64_t>::max();
        return fits ? Add(static_cast<std::int64_t>(value)) : Add(static_cast<double>(value));
    }

    bool key(std::string& name)
    {
        if (_open.back().Find(name))
            Fail("the key \"{}\" is there twice", name);
        // The value stays null until Add fills it, once the scalar or the whole container has been
        // read.
        _open.back()._members.push_back({std::move(name), {}});
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const std::exception& error)
    {
        const std::string_view message = error.what();
        // "[json.exception.parse_error.101] parse error at ..." is cut to "parse error at ...".
        Fail("{}", message.substr(message.find("] ") + 2));  // without the library's error code
    }

private:
    bool Add(DataNode value)
    {
        if (_open.empty())
            _result = std::move(value);
        else if (_open.back().IsList())
            _open.back().Append(std::move(value));
        else
            _open.back()._members.back().Value = std::move(value);
        return true;
    }

    bool Open(DataNode container)
    {
        if (_open.size() == MaxDepth)
            Fail("values are nested more than {} deep", MaxDepth);
        _open.push_back(std::move(container));
        return true;
    }

    bool Close()
    {
        // Taken off the stack first, so that Add sees the parent as the innermost container, or
        // none for the root.
        DataNode container = std::move(_open.back());
        _open.pop_back();
        return Add(std::move(container));
    }

    std::vector<DataNode> _open;
    DataNode _result;
};

namespace {

Json NumberToJson(double number)
{
    if (std::isfinite(number))
        return number;
    // JSON has no literals for these, and dump would write null; AsDouble reads the texts back.
    return std::isnan(number) ? "NaN" : number > 0.0 ? "Infinity" : "-Infinity";
}

Json Convert(const DataNode& node)
{
    Json json;
    switch (node.GetKind()) {
    case DataNode::Kind::Null: break;
    case DataNode::Kind::Bool: return node.AsBool();
    case DataNode::Kind::Integer: return node.AsInt64();
    case DataNode::Kind::Number: return NumberToJson(node.AsDouble());
    case DataNode::Kind::Text: return node.AsText();
    case DataNode::Kind::List:
        // Without this an empty list would be written as null.
        json = Json::array();
        for (const DataNode& item : node.Items())
            json.push_back(Convert(item));
        break;
    case DataNode::Kind::Map:
        json = Json::object();
        for (const auto& [key, value] : node.Members())
            json[key] = Convert(value);
        break;
    }
    return json;
}

}  // namespace

DataNode DataNode::Parse(std::string_view json, std::string_view file)
{
    DataParser parser;
    Json::sax_parse(json, &parser, Json::input_format_t::json, /*strict=*/true, /*ignore_comments=*/true);
    DataNode result = parser.TakeResult();
    if (!file.empty())
        result.SetFile(file);
    return result;
}

std::string DataNode::ToJson(int indent) const
{
    // Invalid UTF-8 is replaced rather than thrown on, which matters because FailExpecting puts
    // this text into its own message.
    return Convert(*this).dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
