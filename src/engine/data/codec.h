/*
 * Gives each field type a Read from a data node and a Copy from another value. The general Codec
 * chooses how by compile-time tests on the type; its specialisations for containers and pointers
 * go on to the Codec of what they hold, so nested types work to any depth. ValueTypeOf wraps the
 * pair behind void pointers, for code that does not know the type. The DataReader is handed down
 * through the reads to resolve references and records, and the Copier through the copies to decide
 * what copied references lead to.
 */
#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/data/data_reader.h"
#include "engine/math/curve.h"
#include "engine/math/geometry.h"
#include "engine/math/quaternion.h"
#include "engine/scene/layers.h"

#include <map>
#include <optional>

namespace engine {

/// How a field of type `T` is read and copied. The kinds of field:
///
/// - bool, integers, float, double, std::string, vectors, rotations (Euler degrees), Color, Rect, Bounds, Curve,
///   Gradient, LayerMask, DataNode, and enumerations with ENUM_NAMES;
/// - a Ref, and an Event that data wires;
/// - a record with its own Describe, by value or in a std::shared_ptr (by "type" when it derives from Record);
/// - std::vector, std::array, std::optional and std::map (with text keys) of any of these;
/// - a type with a member `void Read(const DataNode&, DataReader&)`, for a format of its own. It is copied by its
///   Describe if it has one, and otherwise by assignment.
template <class T>
struct Codec;

// Deduces the type, so that a type's own Read can hand on its members without spelling out their
// Codecs.
template <class T>
void ReadValue(T& value, const DataNode& node, DataReader& reader)
{
    Codec<T>::Read(value, node, reader);
}

// The pointers must lead to exactly a T: the static casts check nothing, so the address of another
// type would be misread without an error.
template <class T>
inline constexpr ValueType ValueTypeOf{[](void* value, const DataNode& node, DataReader& reader) {
                                           Codec<T>::Read(*static_cast<T*>(value), node, reader);
                                       },
                                       [](void* to, const void* from, const Copier& copier) {
                                           Codec<T>::Copy(*static_cast<T*>(to), *static_cast<const T*>(from), copier);
                                       }};

namespace detail {
// Codec calls these by a qualified name, which is looked up where the template stands, so a new
// overload has to be declared above it. The values are non-const references, so no number type is
// converted to fit another: a long double field does not compile.
void ReadPlain(bool& value, const DataNode& node);
void ReadPlain(float& value, const DataNode& node);
void ReadPlain(double& value, const DataNode& node);
void ReadPlain(std::string& value, const DataNode& node);
void ReadPlain(Vector2& value, const DataNode& node);
void ReadPlain(Vector3& value, const DataNode& node);
void ReadPlain(Vector4& value, const DataNode& node);
void ReadPlain(Vector2Int& value, const DataNode& node);
void ReadPlain(Quaternion& value, const DataNode& node);
void ReadPlain(Color& value, const DataNode& node);
void ReadPlain(Rect& value, const DataNode& node);
void ReadPlain(Bounds& value, const DataNode& node);
void ReadPlain(Curve& value, const DataNode& node);
void ReadPlain(Gradient& value, const DataNode& node);
void ReadPlain(LayerMask& value, const DataNode& node);
void ReadPlain(DataNode& value, const DataNode& node);
std::int64_t ReadInteger(const DataNode& node, std::int64_t min, std::int64_t max);
// Gives the number behind the name, which Codec casts to the enumeration.
int ReadEnum(const DataNode& node, const EnumInfo& names);
/// Reads each item into what `item(list, index)` gives.
void ReadItems(const DataNode& node, DataReader& reader, const ValueType& type, void* list,
               void* (*item)(void* list, std::size_t index));

// clang-format off
template <class T>
concept ReadsItself = requires(T& value, const DataNode& node, DataReader& reader) { value.Read(node, reader); };
// clang-format on
}  // namespace detail

// The general case, for types without a specialisation below.
template <class T>
struct Codec {
    // The order of the tests matters. A type with its own Read uses it even when it is also
    // described, and bool, which counts as integral, is kept out of the integer branch so that it
    // reaches ReadPlain.
    static void Read(T& value, const DataNode& node, [[maybe_unused]] DataReader& reader)
    {
        if constexpr (detail::ReadsItself<T>)
            value.Read(node, reader);
        else if constexpr (detail::Described<T>)
            reader.ReadFields(TypeOf<T>(), &value, node);
        else if constexpr (std::is_enum_v<T>)
            value = static_cast<T>(detail::ReadEnum(node, DescribeEnum(value)));
        else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
            value =
                static_cast<T>(detail::ReadInteger(node, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        else
            detail::ReadPlain(value, node);
    }

    // Described types go field by field, so that each Ref among the described fields passes
    // through the copier. Any other type is assigned whole, and a Ref inside it would go on
    // pointing at what the source points at.
    static void Copy(T& to, const T& from, [[maybe_unused]] const Copier& copier)
    {
        if constexpr (detail::Described<T>)
            copier.CopyFields(TypeOf<T>(), &to, &from);
        else
            to = from;
    }
};

// The dynamic_cast lets T be an interface that does not derive from Object. For Object itself
// there is nothing to test.
template <class T>
bool IsOfKind([[maybe_unused]] const Object& candidate)
{
    if constexpr (std::is_same_v<T, Object>)
        return true;
    else
        return dynamic_cast<const T*>(&candidate) != nullptr;
}

// Pairs the test with the type's id, which AssetStore uses to name the expected type in its error.
template <class T>
inline constexpr ReferenceKind ReferenceKindOf{&typeid(T), &IsOfKind<T>};

template <class T>
struct Codec<Ref<T>> {
    static void Read(Ref<T>& value, const DataNode& node, DataReader& reader)
    {
        // Assigned as a plain handle, because the reader gives an object and not a T. The kind
        // passed along says which objects fit.
        static_cast<ObjectHandle&>(value) = ObjectHandle(reader.ReadReference(node, ReferenceKindOf<T>));
    }

    static void Copy(Ref<T>& to, const Ref<T>& from, const Copier& copier)
    {
        // The copier decides which object the copy refers to, so a Ref field has to be copied
        // through here and not assigned.
        static_cast<ObjectHandle&>(to) = copier.Remap(from);
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static void Read(std::vector<T>& value, const DataNode& node, DataReader& reader)
    {
        // Cleared before the resize so that all items are new: otherwise an item could keep parts
        // of the one that stood there before.
        value.clear();
        value.resize(node.Items().size());
        // The lambda captures nothing, so it converts to the plain function pointer that ReadItems
        // takes. Its cast back to T* makes the index count whole items and not bytes.
        detail::ReadItems(node, reader, ValueTypeOf<T>, value.data(),
                          [](void* items, std::size_t index) -> void* { return static_cast<T*>(items) + index; });
    }

    static void Copy(std::vector<T>& to, const std::vector<T>& from, const Copier& copier)
    {
        to.clear();
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i)
            Codec<T>::Copy(to[i], from[i], copier);
    }
};

template <class T, std::size_t Size>
struct Codec<std::array<T, Size>> {
    static void Read(std::array<T, Size>& value, const DataNode& node, DataReader& reader)
    {
        // The size is part of the type, so the data must match it exactly. The items are read over
        // their present values, not made anew as a vector's are.
        if (node.Items().size() != Size)
            Fail("expected {} items, found {}", Size, node.Items().size());
        detail::ReadItems(node, reader, ValueTypeOf<T>, value.data(),
                          [](void* items, std::size_t index) -> void* { return static_cast<T*>(items) + index; });
    }

    static void Copy(std::array<T, Size>& to, const std::array<T, Size>& from, const Copier& copier)
    {
        for (std::size_t i = 0; i < Size; ++i)
            Codec<T>::Copy(to[i], from[i], copier);
    }
};

// Compare is left open so that maps with std::less<>, which can be searched by a string_view,
// match as well.
template <class T, class Compare>
struct Codec<std::map<std::string, T, Compare>> {
    using Map = std::map<std::string, T, Compare>;

    static void Read(Map& value, const DataNode& node, DataReader& reader)
    {
        value.clear();
        // The look-up by key creates the item with its defaults, and the Codec then reads into it
        // in place.
        for (const DataNode::Member& member : node.Members())
            reader.Within(member.Key, member.Value, [&] { Codec<T>::Read(value[member.Key], member.Value, reader); });
    }

    static void Copy(Map& to, const Map& from, const Copier& copier)
    {
        to.clear();
        for (const auto& [key, item] : from)
            Codec<T>::Copy(to[key], item, copier);
    }
};

template <class T>
struct Codec<std::optional<T>> {
    // Null empties the value. Anything else is read into a new T, so nothing of an earlier value
    // remains.
    static void Read(std::optional<T>& value, const DataNode& node, DataReader& reader)
    {
        value.reset();
        if (!node.IsNull())
            Codec<T>::Read(value.emplace(), node, reader);
    }

    static void Copy(std::optional<T>& to, const std::optional<T>& from, const Copier& copier)
    {
        to.reset();
        if (from)
            Codec<T>::Copy(to.emplace(), *from, copier);
    }
};

template <class T>
struct Codec<std::shared_ptr<T>> {
    // Makes a new object instead of reading into the present one, which other pointers may share.
    // Null clears the pointer.
    static void Read(std::shared_ptr<T>& value, const DataNode& node, DataReader& reader)
    {
        if (node.IsNull()) {
            value.reset();
        } else if constexpr (std::is_base_of_v<Record, T>) {
            // The static cast in the next step checks nothing, so it rests on this test: the
            // data's "type" may name a record that is not a T.
            const auto accepts = [](const Record& record) { return dynamic_cast<const T*>(&record) != nullptr; };
            value = std::static_pointer_cast<T>(reader.ReadRecord(node, TypeOf<T>(), accepts));
        } else {
            value = std::make_shared<T>();
            Codec<T>::Read(*value, node, reader);
        }
    }

    static void Copy(std::shared_ptr<T>& to, const std::shared_ptr<T>& from, const Copier& copier)
    {
        if (!from) {
            to.reset();
        } else if constexpr (std::is_base_of_v<Record, T>) {
            // The object may be of a type derived from T, and a new T would lose what that type
            // adds, so the copier makes the copy.
            to = std::static_pointer_cast<T>(copier.CopyRecord(*from));
        } else {
            // Each call makes its own copy, so two pointers that shared one object get separate
            // ones.
            to = std::make_shared<T>();
            Codec<T>::Copy(*to, *from, copier);
        }
    }
};

/// The handlers that data gives an event: [{"target": "../Door", "method": "Open", "argument": 2}].
struct EventWiring {
    /// `passed` is the type of the event's only argument, which a method gets when the data gives it none.
    static void Read(EventBase& event, const DataNode& node, DataReader& reader, const ValueType* passed,
                     void (*invoke)());
    static void Copy(EventBase& to, const EventBase& from, const Copier& copier);
    // `passed` points to the event's argument, of the type that Read was told, or is null when the
    // event passes none.
    static void Call(const EventBase::Handler& handler, const void* passed);
};

template <class... Args>
struct Codec<Event<Args...>> {
    template <class T>
    static constexpr bool IsPassable =
        std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, Ref<SceneObject>>;
    // Event<float> passes its argument on; Event<float, float> has too many, and Event<Vector3>
    // has one of a type that is not passable. Handlers of such events are called with null.
    static constexpr bool PassesArgument = sizeof...(Args) == 1 && (IsPassable<Args> && ...);

    static void Read(Event<Args...>& event, const DataNode& node, DataReader& reader)
    {
        const ValueType* passed = nullptr;
        // With exactly one argument the fold comes down to the address of that type's ValueType.
        if constexpr (PassesArgument)
            passed = (&ValueTypeOf<Args>, ...);
        // Invoke's signature depends on Args, so it travels as a void (*)(). It must be cast back
        // to its exact type before it is called, as a call through any other type is undefined.
        EventWiring::Read(event, node, reader, passed, reinterpret_cast<void (*)()>(&Invoke));
    }

    static void Copy(Event<Args...>& to, const Event<Args...>& from, const Copier& copier)
    {
        EventWiring::Copy(to, from, copier);
    }

    // The arguments arrive by value, so the address given to Call is that of a local and holds
    // only until Call returns.
    static void Invoke(const EventBase::Handler& handler, [[maybe_unused]] Args... args)
    {
        if constexpr (PassesArgument)
            EventWiring::Call(handler, &args...);
        else
            EventWiring::Call(handler, nullptr);
    }
};

/// A new value with the described fields of `from`, sharing nothing with it but the objects that it refers to.
template <class T>
T CopyOf(const T& from)
{
    // T needs a default constructor. Fields that its Describe leaves out keep what T{} gives them.
    T copy{};
    Codec<T>::Copy(copy, from, Copier());
    return copy;
}

}  // namespace engine
