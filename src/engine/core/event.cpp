/*
 * Edits an event's handler list by copy on write. A raise shares the list, so Editable clones it
 * for a change made meanwhile, and the raise walks on undisturbed.
 */
#include "engine/core/event.h"

#include <algorithm>

namespace engine {

int EventBase::HandlerCount() const
{
    if (!_handlers)
        return 0;
    return static_cast<int>(
        std::ranges::count_if(*_handlers, [](const Handler& handler) { return !handler.Owner.IsDestroyed(); }));
}

void EventBase::RemoveAll(const Object& owner)
{
    // Handlers of plain objects have an unset owner, with id 0, and so never match.
    if (_handlers)
        std::erase_if(Editable(), [&](const Handler& handler) { return handler.Owner == &owner; });
}

void EventBase::AddHandler(Handler handler)
{
    HandlerList& handlers = Editable();
    // Keeps handlers of destroyed owners from piling up as new ones arrive.
    std::erase_if(handlers, [](const Handler& old) { return old.Owner.IsDestroyed(); });
    handlers.push_back(std::move(handler));
}

void EventBase::RemoveHandler(const Handler& handler)
{
    for (std::size_t i = _handlers ? _handlers->size() : 0; i-- > 0;) {
        const Handler& candidate = (*_handlers)[i];
        if (candidate.Target == handler.Target && candidate.Method == handler.Method &&
            !candidate.Owner.IsDestroyed()) {
            // Editable may swap in a clone, so the erase goes by index, which holds in both lists.
            HandlerList& handlers = Editable();
            handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

EventBase::HandlerList& EventBase::Editable()
{
    if (!_handlers)
        _handlers = std::make_shared<HandlerList>();
    else if (_handlers.use_count() > 1)
        _handlers = std::make_shared<HandlerList>(*_handlers);
    return *_handlers;
}

}  // namespace engine
