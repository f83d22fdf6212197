#pragma once

#include "engine/scene/component.h"

#include <map>
#include <vector>

namespace engine {

/// The running components that override one per-frame hook: by class order, then in the order of their enabling.
class HookList {
public:
    explicit HookList(FrameHook hook) : _hook(hook) {}

    // Both pass over a component whose type lacks the hook.
    void Add(Component& component);
    void Remove(Component& component);

    /// What is added during a pass waits for the next.
    void Run();

private:
    struct Group {
        std::vector<Component*> Members;  ///< Null where one has left.
        std::size_t PassEnd = 0;
        bool HasGaps = false;
    };

    bool Takes(const Component& component) const { return component._type->HasFrameHook[static_cast<int>(_hook)]; }
    std::uint32_t& PositionOf(Component& component) const { return component._hookPositions[static_cast<int>(_hook)]; }
    void CloseGaps(Group& group) const;
    void Call(Component& component) const;

    FrameHook _hook;
    std::map<int, Group> _groups;
};

}  // namespace engine
