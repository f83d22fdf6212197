/*
 * Raises wired events by their index in a list, or a whole list in order. Each typed call hands
 * its list, flag and shared datum to one template, which finds the entry and chooses between the
 * entry's own datum and the shared one. Plain events carry no datum and skip that choice. Both
 * paths use the same lookup, which turns a bad index into a log line and a null, so a wrong number
 * in a clip raises nothing.
 */
#include "library/animations/animation_event_utils.h"

#include "engine/core/log.h"
#include "engine/data/type_builder.h"

namespace library {

using namespace engine;

namespace {

// Gives a pointer into the list itself, good only while the list keeps its storage. The exception
// is caught here so that callers need only test for null: with two entries, index 2 is logged and
// gives null.
template <class List>
const typename List::value_type* FindOrLog(const List& list, int index)
{
    try {
        return &At(list, index);
    } catch (const std::out_of_range& error) {
        Log::Exception(error);
        return nullptr;
    }
}

template <class T>
void Invoke(const std::vector<AnimationEventUtils::Entry<T>>& entries, int index, bool useGlobal, const T& global)
{
    if (const auto* entry = FindOrLog(entries, index)) {
        // A lone entry deliberately gets the global datum, whatever the flags say.
        const bool takesGlobal = entries.size() < 2 || (useGlobal && !entry->UseDifferentData);
        // With two or more entries, the shared datum needs the list's flag on and the entry's own
        // flag off. For three entries with the list's flag on, where only entry 1 sets
        // UseDifferentData, entries 0 and 2 get the shared datum and entry 1 gets its own.
        entry->Event.Raise(takesGlobal ? global : entry->Data);
    }
}

}  // namespace

template <class T>
void AnimationEventUtils::Entry<T>::Describe(TypeBuilder<Entry>& type)
{
    type.Field("UseDifferentData", &Entry::UseDifferentData);
    type.Field("Data", &Entry::Data);
    type.Field("Event", &Entry::Event);
}

void AnimationEventUtils::Describe(TypeBuilder<AnimationEventUtils>& type)
{
    type.Field("_events", &AnimationEventUtils::_events);
    type.Field("_intEvents", &AnimationEventUtils::_intEvents);
    type.Field("_useGlobalIntData", &AnimationEventUtils::_useGlobalIntData);
    type.Field("_globalIntData", &AnimationEventUtils::_globalIntData);
    type.Field("_floatEvents", &AnimationEventUtils::_floatEvents);
    type.Field("_useGlobalFloatData", &AnimationEventUtils::_useGlobalFloatData);
    type.Field("_globalFloatData", &AnimationEventUtils::_globalFloatData);
    type.Field("_stringEvents", &AnimationEventUtils::_stringEvents);
    type.Field("_useGlobalStringData", &AnimationEventUtils::_useGlobalStringData);
    type.Field("_globalStringData", &AnimationEventUtils::_globalStringData);
    type.Field("_objectEvents", &AnimationEventUtils::_objectEvents);
    type.Field("_useGlobalObjectData", &AnimationEventUtils::_useGlobalObjectData);
    type.Field("_globalObjectData", &AnimationEventUtils::_globalObjectData);

    // Callers in data find these methods by the strings, so changing one breaks the clips and
    // events that use it.
    type.Method("InvokeEventAt", &AnimationEventUtils::InvokeEventAt);
    type.Method("InvokeAllEvents", &AnimationEventUtils::InvokeAllEvents);
    type.Method("InvokeIntEventAt", &AnimationEventUtils::InvokeIntEventAt);
    type.Method("InvokeAllIntEvents", &AnimationEventUtils::InvokeAllIntEvents);
    type.Method("InvokeFloatEventAt", &AnimationEventUtils::InvokeFloatEventAt);
    type.Method("InvokeAllFloatEvents", &AnimationEventUtils::InvokeAllFloatEvents);
    type.Method("InvokeStringEventAt", &AnimationEventUtils::InvokeStringEventAt);
    type.Method("InvokeAllStringEvents", &AnimationEventUtils::InvokeAllStringEvents);
    type.Method("InvokeObjectEventAt", &AnimationEventUtils::InvokeObjectEventAt);
    type.Method("InvokeAllObjectEvents", &AnimationEventUtils::InvokeAllObjectEvents);
}

void AnimationEventUtils::InvokeEventAt(int index)
{
    // These entries are bare events with no datum, so they need the lookup alone.
    if (const Event<>* event = FindOrLog(_events, index))
        event->Raise();
}

void AnimationEventUtils::InvokeIntEventAt(int index)
{
    Invoke(_intEvents, index, _useGlobalIntData, _globalIntData);
}

void AnimationEventUtils::InvokeFloatEventAt(int index)
{
    Invoke(_floatEvents, index, _useGlobalFloatData, _globalFloatData);
}

void AnimationEventUtils::InvokeStringEventAt(int index)
{
    Invoke(_stringEvents, index, _useGlobalStringData, _globalStringData);
}

void AnimationEventUtils::InvokeObjectEventAt(int index)
{
    Invoke(_objectEvents, index, _useGlobalObjectData, _globalObjectData);
}

void AnimationEventUtils::InvokeAllEvents()
{
    // Goes through the single call, in list order. An empty list raises nothing.
    for (int i = 0; i < Count(_events); ++i)
        InvokeEventAt(i);
}

void AnimationEventUtils::InvokeAllIntEvents()
{
    // Each entry gets its datum by the same rule as a single call, so a list of one still receives
    // the shared value.
    for (int i = 0; i < Count(_intEvents); ++i)
        InvokeIntEventAt(i);
}

void AnimationEventUtils::InvokeAllFloatEvents()
{
    for (int i = 0; i < Count(_floatEvents); ++i)
        InvokeFloatEventAt(i);
}

void AnimationEventUtils::InvokeAllStringEvents()
{
    for (int i = 0; i < Count(_stringEvents); ++i)
        InvokeStringEventAt(i);
}

void AnimationEventUtils::InvokeAllObjectEvents()
{
    for (int i = 0; i < Count(_objectEvents); ++i)
        InvokeObjectEventAt(i);
}

}  // namespace library
