#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

class Object;
struct TypeInfo;
template <class T>
class TypeBuilder;

namespace detail {
struct ObjectSlot {
    Object* Target;
    int InstanceId;
};

/// Slot 0 stays empty: it is where unset handles point.
extern ObjectSlot* objectSlots;

[[noreturn]] void FailOnFalseRef(bool isSet, const std::type_info& pointerType);
}  // namespace detail

/// The identity of an object, which outlives it. The untyped base of every Ref.
class ObjectHandle {
public:
    constexpr ObjectHandle() = default;
    explicit ObjectHandle(const Object* object);

    /// True while the object lives.
    explicit operator bool() const { return Find() != nullptr; }
    /// True also after the object's destruction.
    bool IsSet() const { return _instanceId != 0; }
    bool IsDestroyed() const { return IsSet() && !Find(); }
    /// 0 when unset.
    int InstanceId() const { return _instanceId; }
    void Reset() { *this = ObjectHandle(); }

    Object* Find() const
    {
        const detail::ObjectSlot& slot = detail::objectSlots[_slot];
        return slot.InstanceId == _instanceId ? slot.Target : nullptr;
    }

    friend bool operator==(ObjectHandle a, ObjectHandle b) { return a._instanceId == b._instanceId; }
    friend bool operator==(ObjectHandle a, const Object* b) { return a == ObjectHandle(b); }
    /// Would be unclear about a destroyed object: write `!ref` or `!ref.IsSet()`.
    friend bool operator==(ObjectHandle, std::nullptr_t) = delete;

private:
    friend class Object;

    std::uint32_t _slot = 0;
    int _instanceId = 0;
};

/// Anything that a Ref can point at: scene objects, their transforms and components, and assets.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Never 0 and never reused.
    int InstanceId() const { return _handle.InstanceId(); }
    /// A destroyed object's memory lasts until the frame's end, so code that was running on it can ask.
    bool IsDestroyed() const { return !_handle; }

protected:
    Object();

    /// From now on every Ref to this object tests false.
    void Invalidate();

private:
    friend class ObjectHandle;

    ObjectHandle _handle;
};

inline ObjectHandle::ObjectHandle(const Object* object)
{
    if (object)
        *this = object->_handle;
}

}  // namespace engine
