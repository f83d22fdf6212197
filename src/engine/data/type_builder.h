/*
 * Defines the templates that turn a Describe into entries of a TypeInfo. A member pointer is
 * erased to plain bytes and stored beside a lambda without captures, which knows the exact type
 * and restores it, so that one FieldInfo or MethodInfo layout serves all classes. The bytes and
 * the lambda must therefore come from the same member type. StoredArgument decides what a method's
 * argument looks like between calls and how it is handed over.
 */
#pragma once

// Included by the source file that defines a Describe:
//
//     void Beacon::Describe(TypeBuilder<Beacon>& type)
//     {
//         type.Base<PoolItem>();
//         type.Requires<SphereCollider>();
//         type.Field("_light", &Beacon::_light).Required();
//         type.Field("_delay", &Beacon::_delay);
//         type.Method("Flash", &Beacon::Flash);
//     }
//
// The types that the fields refer to must be complete there. codec.h lists the kinds of field.

#include "engine/data/codec.h"
#include "engine/scene/component.h"

#include <cstring>

namespace engine {
namespace detail {

template <class Member>
MemberBytes Erase(Member member)
{
    // A pointer to a member function usually takes two pointers' worth of bytes, and one to a data
    // member takes one. Bytes that are not used stay zero.
    static_assert(sizeof(Member) <= sizeof(MemberBytes));
    MemberBytes bytes{};
    std::memcpy(bytes.data(), &member, sizeof member);
    return bytes;
}

// Member must be the very type that was given to Erase, since nothing in the bytes records it.
template <class Member>
Member Restore(const MemberBytes& bytes)
{
    Member member;
    std::memcpy(&member, bytes.data(), sizeof member);
    return member;
}

/// How a method's argument is kept between calls: objects as Refs, texts as strings, the rest as it is.
template <class Parameter, class Bare = std::remove_cvref_t<Parameter>>
struct StoredArgument {
    using Pointee = std::remove_cv_t<std::remove_pointer_t<Bare>>;
    using Value = std::conditional_t<std::is_same_v<Bare, std::string_view>, std::string, Bare>;
    using Type = std::conditional_t<std::is_base_of_v<Object, Pointee>, Ref<Pointee>, Value>;

    // For an Object type, a pointer parameter gets what the Ref holds, and a reference parameter
    // gets it dereferenced. A std::string_view parameter looks into the stored string, so the
    // stored value must last for the whole call.
    static Parameter Pass(const Type& stored)
    {
        if constexpr (std::is_pointer_v<Bare>)
            return stored.Get();
        else if constexpr (std::is_base_of_v<Object, Bare>)
            return *stored;
        else
            return stored;
    }
};

// A component derived from Other counts too.
template <class Other>
bool IsComponentOf(const Component& component)
{
    return dynamic_cast<const Other*>(&component) != nullptr;
}

}  // namespace detail

// Only links to the base's TypeInfo and copies none of its entries, so a search has to follow
// Base, as FindMethod does.
template <class T>
template <class BaseClass>
void TypeBuilder<T>::Base()
{
    detail::SetBase<T, BaseClass>(_info);
}

template <class T>
template <class Value, class Class>
FieldInfo& TypeBuilder<T>::Field(std::string_view name, Value Class::*member)
{
    // The owner must be the address of a T. The member may belong to a base of T, since its
    // pointer is applied through T.
    const auto locate = [](void* owner, const MemberBytes& bytes) -> void* {
        return &(static_cast<T*>(owner)->*detail::Restore<Value Class::*>(bytes));
    };
    _info.Fields.push_back({name, &ValueTypeOf<Value>, locate, detail::Erase(member)});
    // The reference points into a vector that the next Field may reallocate. Chain Required or
    // FormerlyNamed at once and do not keep it.
    return _info.Fields.back();
}

template <class T>
template <class Result, class Class, class... Args>
void TypeBuilder<T>::Method(std::string_view name, Result (Class::*method)(Args...))
{
    AddMethod<Args...>(name, method);
}

template <class T>
template <class Result, class Class, class... Args>
void TypeBuilder<T>::Method(std::string_view name, Result (Class::*method)(Args...) const)
{
    AddMethod<Args...>(name, method);
}

template <class T>
template <class... Args, class Member>
void TypeBuilder<T>::AddMethod(std::string_view name, Member method)
{
    static_assert(sizeof...(Args) <= 1, "Data can pass a method at most one argument");

    MethodInfo info{.Name = name, .Member = detail::Erase(method)};
    // With no parameter the pack is empty, so the argument is never read and may be null. With
    // one, it must point to the stored type: a std::string for a std::string_view, a Ref for an
    // object.
    info.Call = [](Object& target, const MemberBytes& bytes, [[maybe_unused]] const void* argument) {
        (static_cast<T&>(target).*detail::Restore<Member>(bytes))(detail::StoredArgument<Args>::Pass(
            *static_cast<const typename detail::StoredArgument<Args>::Type*>(argument))...);
    };
    // The pack holds just one type here, and std::common_type_t takes it out. A method without a
    // parameter keeps both pointers null, by which callers recognise it.
    if constexpr (sizeof...(Args) == 1) {
        using Stored = std::common_type_t<typename detail::StoredArgument<Args>::Type...>;
        info.Argument = &ValueTypeOf<Stored>;
        info.MakeArgument = []() -> std::shared_ptr<void> { return std::make_shared<Stored>(); };
    }
    _info.Methods.push_back(info);
}

template <class T>
template <class Other>
void TypeBuilder<T>::Requires()
{
    // Stores the address of TypeOf and does not call it. Two types that require each other can
    // thus be described without one waiting for the other.
    _info.Requirements.push_back({&typeid(Other), &detail::IsComponentOf<Other>, &TypeOf<Other>});
}

template <class T>
template <class Other>
void TypeBuilder<T>::Expects()
{
    // The null means that there is no type to add, only one to check for.
    _info.Requirements.push_back({&typeid(Other), &detail::IsComponentOf<Other>, nullptr});
}

}  // namespace engine
