/*
 * Turns the handlers that data writes for an event into calls on described methods, and carries
 * them through copying and firing. Read resolves target, method and argument into a WiredCall,
 * which the handler holds without its type in Callable. Copy and Call cast it back, so a handler
 * marked IsWired must hold exactly that type. CallDescribedMethod runs a method by name at once
 * and leaves no handler behind.
 */
#include "engine/data/codec.h"
#include "engine/scene/component.h"

namespace engine {
namespace {

struct WiredCall {
    const MethodInfo* Method = nullptr;
    std::shared_ptr<void> Argument;  ///< Null when the method takes none, or the event's own.
};

// Presents a bool setter as a described method, for classes whose setter has no entry in a
// TypeInfo. The setter is a template argument and so part of Call itself, which is why Member
// stays zero and Call ignores the bytes.
template <class Target, void (Target::*Switch)(bool)>
constexpr MethodInfo SwitchMethod{
    .Argument = &ValueTypeOf<bool>,
    .MakeArgument = []() -> std::shared_ptr<void> { return std::make_shared<bool>(); },
    .Call = [](Object& target, const MemberBytes&,
               const void* on) { (static_cast<Target&>(target).*Switch)(*static_cast<const bool*>(on)); }};

struct FoundMethod {
    Object* Target;
    const MethodInfo* Method;
};

// A component's described methods go before the built-in SetEnabled. On an object SetActive goes
// first, then the first component that describes the name, so the target returned may differ from
// the one that was named.
FoundMethod FindMethod(Object& target, const std::string& name)
{
    if (auto* component = dynamic_cast<Component*>(&target)) {
        if (const MethodInfo* method = component->GetType().FindMethod(name))
            return {component, method};
        if (name == "SetEnabled")
            return {component, &SwitchMethod<Component, &Component::SetEnabled>};
    } else if (auto* object = dynamic_cast<SceneObject*>(&target)) {
        if (name == "SetActive")
            return {object, &SwitchMethod<SceneObject, &SceneObject::SetActive>};
        for (Component* member : object->Components()) {
            if (const MethodInfo* method = member->GetType().FindMethod(name))
                return {member, method};
        }
    }
    Fail("the target has no described method \"{}\"", name);
}

// The method must take an argument: without one, both MakeArgument and Argument are null.
std::shared_ptr<void> ReadArgument(const MethodInfo& method, const DataNode& node, DataReader& reader)
{
    std::shared_ptr<void> argument = method.MakeArgument();
    reader.Within("argument", node, [&] { method.Argument->Read(argument.get(), node, reader); });
    return argument;
}

EventBase::Handler ReadHandler(const DataNode& node, DataReader& reader, const ValueType* passed)
{
    node.RefuseOtherKeys({"target", "method", "argument"});
    Object* named = reader.ReadReference(node.Require("target"), ReferenceKindOf<Object>);
    if (!named)
        Fail("the target is missing");
    const std::string& name = node.Require("method").AsText();
    const auto [target, method] = FindMethod(*named, name);

    WiredCall call{method};
    if (const DataNode* argument = node.Find("argument")) {
        if (!method->Argument)
            Fail("{} takes no argument", name);
        // An event that passes the method's own type may leave the argument out: a bool event
        // wired to SetActive hands over its bool. The types are compared by the address of their
        // ValueType.
        call.Argument = ReadArgument(*method, *argument, reader);
    } else if (method->Argument && method->Argument != passed) {
        Fail("{} needs an argument", name);
    }
    // Invoke is still unset here; Read fills it in before the handler is added.
    return {.Owner = ObjectHandle(target), .Callable = std::make_shared<WiredCall>(call), .IsWired = true};
}

}  // namespace

void EventWiring::Read(EventBase& event, const DataNode& node, DataReader& reader, const ValueType* passed,
                       void (*invoke)())
{
    for (std::size_t i = 0; i < node.Items().size(); ++i) {
        reader.Within(fmt::format("[{}]", i), node.Items()[i], [&] {
            EventBase::Handler handler = ReadHandler(node.Items()[i], reader, passed);
            handler.Invoke = invoke;
            event.AddHandler(std::move(handler));
        });
    }
}

void EventWiring::Copy(EventBase& to, const EventBase& from, const Copier& copier)
{
    if (!from._handlers)
        return;
    for (const EventBase::Handler& original : *from._handlers) {
        // Only a wired handler is known to hold a WiredCall, which the cast below relies on. The
        // others are not copied.
        if (!original.IsWired)
            continue;
        const auto& call = *static_cast<const WiredCall*>(original.Callable.get());
        // The copy needs an argument of its own. Copying the WiredCall alone would share the
        // pointer, and the copier would then write into the original's argument.
        WiredCall copy{call.Method, call.Argument ? call.Method->MakeArgument() : nullptr};
        if (call.Argument)
            call.Method->Argument->Copy(copy.Argument.get(), call.Argument.get(), copier);

        EventBase::Handler handler = original;
        handler.Owner = copier.Remap(original.Owner);
        handler.Callable = std::make_shared<WiredCall>(copy);
        to.AddHandler(std::move(handler));
    }
}

// An argument from the data goes before the one that the event passes.
void EventWiring::Call(const EventBase::Handler& handler, const void* passed)
{
    const auto& call = *static_cast<const WiredCall*>(handler.Callable.get());
    call.Method->Call(*handler.Owner.Find(), call.Method->Member, call.Argument ? call.Argument.get() : passed);
}

bool CallDescribedMethod(Component& target, std::string_view name, const DataNode* argument)
{
    const MethodInfo* method = target.GetType().FindMethod(name);
    if (!method)
        return false;

    std::shared_ptr<void> value;
    // A missing or null argument becomes a default value, such as false for a bool, where
    // ReadHandler would fail or use the event's value. An argument for a method that takes none is
    // ignored.
    if (method->Argument && (!argument || argument->IsNull())) {
        value = method->MakeArgument();
    } else if (method->Argument) {
        DataReader reader(fmt::format("{}.{}", target.GetType().Name, name), &target.GetObject());
        reader.Guard([&] { value = ReadArgument(*method, *argument, reader); });
    }
    method->Call(target, method->Member, value.get());
    return true;
}

}  // namespace engine
