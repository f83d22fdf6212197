#pragma once

#include "battle/hits/hit_element.h"

namespace battle {

/// What a hit did to its target's barrier points.
enum class HitBarrier : std::uint8_t { NoBarrier = 0, DamageBarrier = 1, BreakBarrier = 2 };
ENUM_NAMES(HitBarrier, NoBarrier, DamageBarrier, BreakBarrier)

/// The grade of a hit's outcome. Low and high are measured against the target's power scale factor.
enum class HitResultDetail : std::uint8_t {
    Default = 0,
    LowDamage = 1,
    HighDamage = 2,
    Blocked = 3,
    Missed = 4,
    EffectResisted = 5,
};
ENUM_NAMES(HitResultDetail, Default, LowDamage, HighDamage, Blocked, Missed, EffectResisted)

/// What a hit did once its target resolved it. A refused hit gives the empty result, `HitResult{}`.
struct HitResult {
    int Value = 0;  ///< Taken from barrier and health together, or restored.
    HitElement Element = HitElement::Melee;
    HitBarrier Barrier = HitBarrier::NoBarrier;
    HitResultDetail Detail = HitResultDetail::Default;
    bool IsCritical = false;
    bool DisplayHit = false;
    bool InflictFatigue = false;  ///< This very hit made the target fatigued.

    constexpr int Damage() const { return IsDamage(Element) ? Value : 0; }
    constexpr int Regen() const { return IsDamage(Element) ? 0 : Value; }
    constexpr bool BlockedOrMissed() const { return Detail > HitResultDetail::HighDamage; }

    friend constexpr bool operator==(const HitResult&, const HitResult&) = default;
};

}  // namespace battle
