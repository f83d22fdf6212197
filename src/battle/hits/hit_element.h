#pragma once

#include "engine/core/enum_names.h"

#include <cstdint>

namespace battle {

/// What a hit deals or restores. Every value below RegenHP is damage.
enum class HitElement : std::uint8_t {
    Melee = 0,
    Ranged = 1,
    Magic = 2,
    Raw = 9,  ///< No resistance reduces it.
    RegenHP = 10,
    RegenBP = 30,
};
ENUM_NAMES(HitElement, Melee, Ranged, Magic, Raw, RegenHP, RegenBP)

constexpr bool IsDamage(HitElement element)
{
    return element < HitElement::RegenHP;
}

}  // namespace battle
