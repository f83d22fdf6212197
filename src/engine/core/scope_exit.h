#pragma once

#include <utility>

namespace engine {

/// Runs a clean-up that cannot throw when the scope ends, also by an error.
template <class CleanUp>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(CleanUp cleanUp) : _cleanUp(std::move(cleanUp)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { _cleanUp(); }

private:
    CleanUp _cleanUp;
};

}  // namespace engine
