#pragma once

#include "engine/scene/scene_object.h"

namespace library {

/// A component that is looked up once, and added (as a `TDefault`) when the object has none.
template <class T, class TDefault = T>
class GetOrAdd {
public:
    /// Only the first call looks at `object`.
    T& Get(engine::SceneObject& object) const
    {
        if (!HasValue()) {
            T* found = object.GetComponent<T>();
            _value = found ? *found : static_cast<T&>(object.AddComponent<TDefault>());
        }
        return *_value;
    }

    bool HasValue() const { return _value.IsSet(); }

private:
    mutable engine::Ref<T> _value;
};

}  // namespace library
