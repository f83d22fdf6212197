#pragma once

#include "engine/core/object.h"

#include <functional>
#include <type_traits>

namespace engine {

namespace detail {
template <class Derived, class Base>
concept ProperlyDerived = !std::is_same_v<Derived, Base> && std::is_base_of_v<Base, Derived>;
}

/// A reference that can go stale but never dangles: the way to keep an object beyond the current call.
///
/// It tests false when unset or destroyed, and `->` on a false one throws. Equality and hash go by identity and outlive
/// the object. `T` may be incomplete where the Ref is declared, and may be an interface that an Object implements.
template <class T>
class Ref : public ObjectHandle {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(T* object) : ObjectHandle(AsObject(object)) {}
    Ref(T& object) : ObjectHandle(AsObject(&object)) {}

    template <detail::ProperlyDerived<T> Derived>
    Ref(const Ref<Derived>& other) : ObjectHandle(other)
    {
    }

    /// The object, or null when unset or destroyed.
    T* Get() const
    {
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(Find());
        else
            return dynamic_cast<T*>(Find());
    }

    T& operator*() const
    {
        T* object = Get();
        if (!object)
            detail::FailOnFalseRef(IsSet(), typeid(T*));
        return *object;
    }

    T* operator->() const { return &**this; }

private:
    static const Object* AsObject(const T* object)
    {
        if constexpr (std::is_base_of_v<Object, T>)
            return object;
        else
            return dynamic_cast<const Object*>(object);
    }
};

}  // namespace engine

/// For lookups only: nothing may depend on the order of a hashed container.
template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const { return static_cast<std::size_t>(ref.InstanceId()); }
};
