#pragma once

#include "engine/core/object.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
struct ControllerHit;
class Copier;
class DataNode;
class DataReader;
class Record;

/// The hooks that the frame loop calls only on the types that override them.
enum class FrameHook { PhysicsStep, Frame, LateFrame };
inline constexpr int FrameHookCount = 3;

/// How one C++ type of value is read from data and copied.
struct ValueType {
    void (*Read)(void* value, const DataNode& node, DataReader& reader);
    void (*Copy)(void* to, const void* from, const Copier& copier);
};

/// A pointer to a member, without its type.
using MemberBytes = std::array<unsigned char, 2 * sizeof(void*)>;

struct FieldInfo {
    std::string_view Name;
    const ValueType* Type = nullptr;
    void* (*Locate)(void* owner, const MemberBytes& member) = nullptr;
    MemberBytes Member{};
    bool IsRequired = false;
    std::string_view FormerName;  ///< Empty unless the field was renamed.

    /// Data that leaves this field out, or gives null, is an error.
    FieldInfo& Required()
    {
        IsRequired = true;
        return *this;
    }

    /// Data written before a rename still loads: `name` reads into this field. Giving both names is an error.
    FieldInfo& FormerlyNamed(std::string_view name)
    {
        FormerName = name;
        return *this;
    }

    bool IsNamed(std::string_view name) const { return name == Name || (!FormerName.empty() && name == FormerName); }
};

struct MethodInfo {
    std::string_view Name;
    const ValueType* Argument = nullptr;  ///< Null for a method without one.
    std::shared_ptr<void> (*MakeArgument)() = nullptr;
    void (*Call)(Object& target, const MemberBytes& method, const void* argument) = nullptr;
    MemberBytes Member{};
};

/// A component that must stand on the same object.
struct Requirement {
    const std::type_info* Wanted = nullptr;
    bool (*IsMetBy)(const Component& component) = nullptr;
    const TypeInfo& (*Added)() = nullptr;  ///< Null when it is only checked.
};

/// All that the engine knows of a component, asset or record type. It comes from the type's Describe.
struct TypeInfo {
    explicit TypeInfo(const std::type_info& id);

    /// Searches the bases too.
    const MethodInfo* FindMethod(std::string_view name) const;

    const std::type_info* Id;
    std::string Name;  ///< Without its namespace.

    const TypeInfo* Base = nullptr;
    void* (*ToBase)(void* instance) = nullptr;

    /// Both are null for an abstract type; the first makes an Object, the second a polymorphic record.
    Object* (*MakeObject)() = nullptr;
    std::shared_ptr<Record> (*MakeRecord)() = nullptr;

    std::vector<FieldInfo> Fields;
    std::vector<MethodInfo> Methods;
    std::vector<Requirement> Requirements;

    bool IsComponent = false;
    int ExecutionOrder = 0;
    bool HasFirstFrameHook = false;
    std::array<bool, FrameHookCount> HasFrameHook{};
    bool HasControllerHitHook = false;
};

/// The base of records that data chooses by a "type" member. They are held by std::shared_ptr.
class Record {
public:
    virtual ~Record() = default;
};

/// A C++ type's name without its namespace.
std::string ShortTypeName(const std::type_info& type);

template <class T>
const TypeInfo& TypeOf();

/// What a type's `static void Describe(TypeBuilder<T>& type)` fills in. The source file that defines Describe includes
/// type_builder.h, where the methods are.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    /// Takes over all that the base class describes. A derived type's Describe begins with this.
    template <class BaseClass>
    void Base();

    /// A designer-set field: it is loaded from data, and copied with the object.
    template <class Value, class Class>
    FieldInfo& Field(std::string_view name, Value Class::*member);

    /// A method that wired events and clip events may call. It takes nothing, or one value or object.
    template <class Result, class Class, class... Args>
    void Method(std::string_view name, Result (Class::*method)(Args...));
    template <class Result, class Class, class... Args>
    void Method(std::string_view name, Result (Class::*method)(Args...) const);

    /// A component that must stand on the same object, and is added in front of this one when it is missing.
    template <class Other>
    void Requires();
    /// As Requires, but a missing one is an error.
    template <class Other>
    void Expects();

private:
    template <class... Args, class Member>
    void AddMethod(std::string_view name, Member method);

    TypeInfo& _info;
};

namespace detail {

template <class Derived, class Base>
void SetBase(TypeInfo& info)
{
    info.Base = &TypeOf<Base>();
    info.ToBase = [](void* instance) -> void* { return static_cast<Base*>(static_cast<Derived*>(instance)); };
}

/// A type without a Describe of its own is described by the base from which it inherits one.
template <class T, class Described>
void RunDescribe(TypeInfo& info, void (*describe)(TypeBuilder<Described>&))
{
    if constexpr (std::is_same_v<T, Described>) {
        TypeBuilder<T> builder(info);
        describe(builder);
    } else {
        SetBase<T, Described>(info);
    }
}

// An override is either out of reach or a member of another class.
// clang-format off
template <class T, class Member = void (Component::*)()>
void FindHooks(TypeInfo& info)
{
    info.HasFirstFrameHook = !requires { requires std::is_same_v<decltype(&T::OnFirstFrame), Member>; };
    info.HasFrameHook = {!requires { requires std::is_same_v<decltype(&T::OnPhysicsStep), Member>; },
                         !requires { requires std::is_same_v<decltype(&T::OnFrame), Member>; },
                         !requires { requires std::is_same_v<decltype(&T::OnLateFrame), Member>; }};
    info.HasControllerHitHook = !requires {
        requires std::is_same_v<decltype(&T::OnControllerHit), void (Component::*)(const ControllerHit&)>; };
}

template <class T>
concept Described = requires { &T::Describe; };
// clang-format on

template <class T>
TypeInfo BuildTypeInfo()
{
    TypeInfo info(typeid(T));
    if constexpr (std::is_default_constructible_v<T> && std::is_base_of_v<Object, T>)
        info.MakeObject = []() -> Object* { return new T(); };
    if constexpr (std::is_default_constructible_v<T> && std::is_base_of_v<Record, T>)
        info.MakeRecord = []() -> std::shared_ptr<Record> { return std::make_shared<T>(); };
    if constexpr (std::is_base_of_v<Component, T>) {
        info.IsComponent = true;
        info.ExecutionOrder = T::ExecutionOrder;
        FindHooks<T>(info);
    }
    if constexpr (Described<T>)
        RunDescribe<T>(info, &T::Describe);
    return info;
}

}  // namespace detail

template <class T>
const TypeInfo& TypeOf()
{
    static const TypeInfo info = detail::BuildTypeInfo<T>();
    return info;
}

}  // namespace engine
