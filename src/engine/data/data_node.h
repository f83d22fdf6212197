#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// One JSON value. Members keep their order, and whole numbers all 64 bits.
///
/// The typed getters throw an Error that says what was expected and what was found.
class DataNode {
public:
    enum class Kind { Null, Bool, Integer, Number, Text, List, Map };
    struct Member;

    // The constructors are defined below Member, and MakeList has two overloads rather than a default argument: in the
    // class, Member is not yet complete, and some compilers need it to be there.
    DataNode() = default;
    DataNode(bool value);
    DataNode(int value);
    DataNode(std::int64_t value);
    DataNode(double value);
    DataNode(std::string value);
    DataNode(const char* value);

    static DataNode MakeList();
    static DataNode MakeList(std::vector<DataNode> items);
    static DataNode MakeMap();
    /// Comments are allowed; repeated keys and very deep nesting are not. `file` is what each value's File() gives.
    static DataNode Parse(std::string_view json, std::string_view file = {});

    /// Writes the infinities and NaN as the texts "Infinity", "-Infinity" and "NaN". An indent below 0 gives one line.
    std::string ToJson(int indent = -1) const;

    Kind GetKind() const { return _kind; }
    bool IsNull() const { return _kind == Kind::Null; }
    bool IsNumber() const { return _kind == Kind::Integer || _kind == Kind::Number; }
    bool IsText() const { return _kind == Kind::Text; }
    bool IsList() const { return _kind == Kind::List; }
    bool IsMap() const { return _kind == Kind::Map; }
    /// The asset in which this value was written.
    std::string_view File() const { return _file ? std::string_view(*_file) : std::string_view(); }

    /// Marks a tree that was built in code as written in `file`.
    void SetFile(std::string_view file);

    bool AsBool() const;
    int AsInt() const;
    std::int64_t AsInt64() const;
    /// These two also read "Infinity", "-Infinity" and "NaN".
    float AsFloat() const;
    double AsDouble() const;
    const std::string& AsText() const;
    const std::vector<DataNode>& Items() const;
    const std::vector<Member>& Members() const;
    std::vector<Member>& Members();

    /// Null when the map has no such member.
    const DataNode* Find(std::string_view key) const;
    DataNode* Find(std::string_view key);
    /// Throws when the map has no such member.
    const DataNode& Require(std::string_view key) const;

    /// Throws when the map has a member that is not one of these.
    void RefuseOtherKeys(std::initializer_list<std::string_view> keys) const;

    /// Adds or replaces a member, and returns it.
    DataNode& Set(std::string_view key, DataNode value);
    void Remove(std::string_view key);
    void Append(DataNode item);

    [[noreturn]] void FailExpecting(std::string_view expected) const;

private:
    friend class DataParser;

    void ShareFile(const std::shared_ptr<const std::string>& file);

    Kind _kind = Kind::Null;
    std::int64_t _integer = 0;
    double _number = 0.0;
    std::string _text;
    std::vector<DataNode> _items;
    std::vector<Member> _members;
    std::shared_ptr<const std::string> _file;
};

struct DataNode::Member {
    std::string Key;
    DataNode Value;
};

inline DataNode::DataNode(bool value) : _kind(Kind::Bool), _integer(value) {}
inline DataNode::DataNode(int value) : _kind(Kind::Integer), _integer(value) {}
inline DataNode::DataNode(std::int64_t value) : _kind(Kind::Integer), _integer(value) {}
inline DataNode::DataNode(double value) : _kind(Kind::Number), _number(value) {}
inline DataNode::DataNode(std::string value) : _kind(Kind::Text), _text(std::move(value)) {}
inline DataNode::DataNode(const char* value) : DataNode(std::string(value)) {}

}  // namespace engine
