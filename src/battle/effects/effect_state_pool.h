#pragma once

#include "battle/effects/effect.h"
#include "library/utils/simple_pool.h"

namespace battle {

/// The states of one effect. A `State` has a Start, and a Stop that leaves it fit for the next one.
template <class State>
class EffectStatePool {
public:
    template <class... Args>
    EffectState* Start(Args&&... args)
    {
        State& state = _states.Get();
        state.Start(std::forward<Args>(args)...);
        return &state;
    }

    /// Answers a cancel: the state goes on until the stack ends.
    EffectState* Cancel(EffectState* state, bool isEnd)
    {
        if (!isEnd)
            return state;
        State& ended = EffectState::Cast<State>(state);
        ended.Stop();
        _states.Release(ended);
        return nullptr;
    }

    int TakenCount() const { return _states.TakenCount(); }

private:
    library::SimplePool<State> _states;
};

}  // namespace battle
