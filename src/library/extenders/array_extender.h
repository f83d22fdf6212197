#pragma once

#include "engine/core/error.h"
#include "engine/math/random.h"

#include <vector>

namespace library {
inline namespace ArrayExtender {

/// Throws for an empty list.
template <class T>
const T& GetRandom(const std::vector<T>& items)
{
    return engine::At(items, engine::Random::Range(0, engine::Count(items)));
}

}  // namespace ArrayExtender
}  // namespace library
