/*
 * Gives each object a slot and a fresh id; a handle finds its object only while the slot still
 * holds that id. Slots are reused: when object 6 takes the slot of a destroyed object 5, a handle
 * to 5 compares 6 with 5 and finds nothing.
 */
#include "engine/core/object.h"

#include "engine/core/error.h"
#include "engine/data/type_info.h"

#include <vector>

namespace engine {
namespace {

// Unlike other state these outlive each engine, so that a handle from an earlier one stays harmless.
constinit detail::ObjectSlot emptySlot{};
constinit std::vector<detail::ObjectSlot> slots;
constinit std::vector<std::uint32_t> freeSlots;
constinit int lastInstanceId = 0;

std::uint32_t TakeSlot()
{
    if (!freeSlots.empty()) {
        const std::uint32_t slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    }
    // The first call makes two slots, since slot 0 belongs to unset handles.
    slots.resize(slots.empty() ? 2 : slots.size() + 1);
    // Growing may move the table, and ObjectHandle::Find reads through this pointer.
    detail::objectSlots = slots.data();
    return static_cast<std::uint32_t>(slots.size() - 1);
}

}  // namespace

constinit detail::ObjectSlot* detail::objectSlots = &emptySlot;

void detail::FailOnFalseRef(bool isSet, const std::type_info& pointerType)
{
    std::string name = ShortTypeName(pointerType);
    name.pop_back();  // the pointer's star
    Fail("A reference to a {} was used {}", name, isSet ? "after its destruction" : "while unset");
}

Object::Object()
{
    _handle._slot = TakeSlot();
    _handle._instanceId = ++lastInstanceId;
    slots[_handle._slot] = {this, _handle._instanceId};
}

Object::~Object()
{
    Invalidate();
}

void Object::Invalidate()
{
    // The destructor calls this even after an earlier Invalidate, and freeing a slot twice would
    // give it to two objects.
    if (IsDestroyed())
        return;
    slots[_handle._slot] = {};
    freeSlots.push_back(_handle._slot);
}

}  // namespace engine
