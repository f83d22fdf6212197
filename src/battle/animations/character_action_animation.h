#pragma once

#include "engine/core/enum_names.h"

namespace battle {

/// The kind of animation that an action asks its character for.
enum class CharacterActionAnimation {
    Light = 0,
    Heavy = 1,
    Accurate = 2,
    Spin = 3,
    Ground = 4,
    Aerial = 5,
    ThrowItem = 6,
    ThrowMagic = 7,
    UseItem = 8,
    UseMagic = 9,
    Charge = 10,
    Jump = 11,
    Roll = 12,
    Dash = 13,
    JumpAttack = 14,
    JumpBack = 15,
};
ENUM_NAMES(CharacterActionAnimation, Light, Heavy, Accurate, Spin, Ground, Aerial, ThrowItem, ThrowMagic, UseItem,
           UseMagic, Charge, Jump, Roll, Dash, JumpAttack, JumpBack)

}  // namespace battle
