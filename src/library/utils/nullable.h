#pragma once

#include "engine/core/ref.h"

namespace library {

/// A reference with a presence flag that is taken once: it stays true when the object is destroyed later.
template <class T>
class Nullable {
public:
    Nullable() = default;
    Nullable(engine::Ref<T> value) : _value(value), _hasValue(static_cast<bool>(value)) {}
    Nullable(T* value) : Nullable(engine::Ref<T>(value)) {}

    operator engine::Ref<T>() const { return _value; }

    engine::Ref<T> Value() const { return _value; }
    bool HasValue() const { return _hasValue; }

private:
    engine::Ref<T> _value;
    bool _hasValue = false;
};

}  // namespace library
