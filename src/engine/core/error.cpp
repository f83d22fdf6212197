/*
 * Throws the std::out_of_range behind At and the enumeration overload.
 */
#include "engine/core/error.h"

namespace engine {

void FailOutOfRange(std::string_view what, long long value)
{
    throw std::out_of_range(fmt::format("{} is out of range: {}", what, value));
}

}  // namespace engine
