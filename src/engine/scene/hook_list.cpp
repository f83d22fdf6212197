/*
 * Groups components by their type's execution order and calls one hook on them, group by group.
 * Add and Remove may be called from inside a running hook: Add appends behind the end of the pass,
 * and Remove only blanks a slot, so no index shifts under Run. The gaps close when the next Run
 * starts.
 */
#include "engine/scene/hook_list.h"

#include "engine/core/log.h"

namespace engine {

void HookList::Add(Component& component)
{
    if (!Takes(component))
        return;
    std::vector<Component*>& members = _groups[component._type->ExecutionOrder].Members;
    PositionOf(component) = static_cast<std::uint32_t>(members.size());
    members.push_back(&component);
}

void HookList::Remove(Component& component)
{
    if (!Takes(component))
        return;
    Group& group = _groups[component._type->ExecutionOrder];
    group.Members[PositionOf(component)] = nullptr;
    group.HasGaps = true;
}

void HookList::Run()
{
    for (auto& [order, group] : _groups) {
        CloseGaps(group);
        // Fixed for all groups before the first hook runs. A group that a hook creates in mid-pass
        // still has 0 here, so the loop below runs nothing in it.
        group.PassEnd = group.Members.size();
    }
    for (auto& [order, group] : _groups) {
        for (std::size_t i = 0; i < group.PassEnd; ++i) {
            Component* component = group.Members[i];
            if (component && !component->_awaitsFirstFrame && !component->_isDoomed && !component->_object->IsDoomed())
                Call(*component);
        }
    }
}

void HookList::CloseGaps(Group& group) const
{
    if (!std::exchange(group.HasGaps, false))
        return;
    std::erase(group.Members, nullptr);
    // Remove finds its slot by these positions: once [A, null, B] has closed to [A, B], B must
    // read 1, not 2.
    for (std::uint32_t i = 0; i < group.Members.size(); ++i)
        PositionOf(*group.Members[i]) = i;
}

void HookList::Call(Component& component) const
{
    try {
        switch (_hook) {
        case FrameHook::PhysicsStep: return component.OnPhysicsStep();
        case FrameHook::Frame: return component.OnFrame();
        case FrameHook::LateFrame: return component.OnLateFrame();
        }
    } catch (const std::exception& error) {
        Log::Write(LogType::Exception,
                   fmt::format("{} (in the {} of {})", error.what(), component._type->Name, component._object->Path()));
    }
}

}  // namespace engine
