#pragma once

#include <memory>
#include <vector>

namespace library {

/// A stack of plain objects that makes a new one when it is empty. Objects come back as they were released.
///
/// The pool keeps the memory of all that it has made, so an object stays readable after its release: a raise in
/// progress may still call one of its handlers.
template <class T>
class SimplePool {
public:
    void Preload(int count)
    {
        for (int i = 0; i < count; ++i)
            Release(Make());
    }

    T& Get()
    {
        if (_stack.empty())
            return Make();
        T& item = *_stack.back();
        _stack.pop_back();
        return item;
    }

    /// Takes back, once, an object that came from this pool.
    void Release(T& item) { _stack.push_back(&item); }

    /// How many objects are out.
    int TakenCount() const { return static_cast<int>(_made.size() - _stack.size()); }

private:
    T& Make() { return *_made.emplace_back(std::make_unique<T>()); }

    std::vector<std::unique_ptr<T>> _made;
    std::vector<T*> _stack;
};

}  // namespace library
