/*
 * Ties the members of a stat bundle to the names under which the type system knows them, and makes
 * copies of a bundle that carry numbers but no flags. The code neither applies nor cancels a
 * bundle; that is up to the holder. A new flag has to be added in three places that must agree:
 * the struct, Describe and the list in WithoutFlags.
 */
#include "battle/stats_modifiers.h"

#include "battle/effects/effect_tag.h"
#include "engine/data/type_builder.h"

namespace battle {

using namespace engine;

void StatsModifiers::EffectDurationModifier::Describe(TypeBuilder<EffectDurationModifier>& type)
{
    type.Field("Tag", &EffectDurationModifier::Tag).Required();
    type.Field("Add", &EffectDurationModifier::Add);
    type.Field("AddP", &EffectDurationModifier::AddP);
}

std::uint32_t StatsModifiers::EffectDurationModifier::TagID() const
{
    // The check comes first so that an entry whose tag is empty can still be asked for its ID.
    return Tag ? Tag->ID() : 0;
}

bool StatsModifiers::EffectDurationModifier::IsNull() const
{
    constexpr float Negligible = 0.0001f;
    // Both amounts are tested on their own and by size, so an Add of 0.5 with an AddP of -0.5 is
    // not null, though they might cancel out. The tag plays no part.
    return std::abs(Add) < Negligible && std::abs(AddP) < Negligible;
}

// The strings are part of the data format, so renaming a member must not change its string.
void StatsModifiers::Describe(TypeBuilder<StatsModifiers>& type)
{
    type.Field("MaxHPAdd", &StatsModifiers::MaxHPAdd);
    // As fractions add up, bundles of 0.1 and 0.2 together give 0.3, not the 0.32 of compounding.
    type.Field("MaxHPAddP", &StatsModifiers::MaxHPAddP);
    type.Field("MaxBPAdd", &StatsModifiers::MaxBPAdd);
    type.Field("MaxBPAddP", &StatsModifiers::MaxBPAddP);
    // With a ratio of 0.1, a sheet whose MaxHP is 1000 gets 100 barrier points.
    type.Field("MaxBPAddMaxHPRatio", &StatsModifiers::MaxBPAddMaxHPRatio);
    type.Field("MaxDPAdd", &StatsModifiers::MaxDPAdd);
    type.Field("MaxSPAdd", &StatsModifiers::MaxSPAdd);
    type.Field("SPRecoveryAdd", &StatsModifiers::SPRecoveryAdd);
    type.Field("AttackPowerAdd", &StatsModifiers::AttackPowerAdd);
    type.Field("AttackPowerAddP", &StatsModifiers::AttackPowerAddP);
    type.Field("CriticalBonusAdd", &StatsModifiers::CriticalBonusAdd);
    type.Field("CriticalBonusAddP", &StatsModifiers::CriticalBonusAddP);
    type.Field("CriticalRateAdd", &StatsModifiers::CriticalRateAdd);
    type.Field("AttackRangeAdd", &StatsModifiers::AttackRangeAdd);
    type.Field("AttackRangeAddP", &StatsModifiers::AttackRangeAddP);
    type.Field("AttackSpeedAddP", &StatsModifiers::AttackSpeedAddP);
    type.Field("CastSpeedAdd", &StatsModifiers::CastSpeedAdd);
    type.Field("CooldownReductionAdd", &StatsModifiers::CooldownReductionAdd);
    type.Field("DamageReceivedAddP", &StatsModifiers::DamageReceivedAddP);
    type.Field("DodgeRateAdd", &StatsModifiers::DodgeRateAdd);
    type.Field("RecoveryRateAdd", &StatsModifiers::RecoveryRateAdd);
    type.Field("MovementSpeedAdd", &StatsModifiers::MovementSpeedAdd);
    type.Field("MovementSpeedAddP", &StatsModifiers::MovementSpeedAddP);
    type.Field("ImpactRateAddP", &StatsModifiers::ImpactRateAddP);
    type.Field("ToughnessRateAddP", &StatsModifiers::ToughnessRateAddP);
    type.Field("PerceptionAdd", &StatsModifiers::PerceptionAdd);
    type.Field("MaxStealthPersistenceAdd", &StatsModifiers::MaxStealthPersistenceAdd);
    type.Field("BarrierAutoRegenDelayAdd", &StatsModifiers::BarrierAutoRegenDelayAdd);
    type.Field("MeleeResistanceAdd", &StatsModifiers::MeleeResistanceAdd);
    type.Field("RangedResistanceAdd", &StatsModifiers::RangedResistanceAdd);
    type.Field("MagicResistanceAdd", &StatsModifiers::MagicResistanceAdd);
    // The flags begin here and run up to ResistInterruption, the same set that WithoutFlags
    // clears.
    type.Field("DelayCancel", &StatsModifiers::DelayCancel);
    type.Field("Disable", &StatsModifiers::Disable);
    type.Field("Disarm", &StatsModifiers::Disarm);
    type.Field("Silence", &StatsModifiers::Silence);
    type.Field("Root", &StatsModifiers::Root);
    type.Field("Controlled", &StatsModifiers::Controlled);
    type.Field("Invulnerability", &StatsModifiers::Invulnerability);
    type.Field("Immortality", &StatsModifiers::Immortality);
    type.Field("Flying", &StatsModifiers::Flying);
    type.Field("EvadedMovement", &StatsModifiers::EvadedMovement);
    type.Field("Cloaked", &StatsModifiers::Cloaked);
    type.Field("Invisible", &StatsModifiers::Invisible);
    type.Field("AlwaysVisible", &StatsModifiers::AlwaysVisible);
    type.Field("Blind", &StatsModifiers::Blind);
    type.Field("PassHitEffect", &StatsModifiers::PassHitEffect);
    type.Field("PassCharacter", &StatsModifiers::PassCharacter);
    type.Field("PassLowObstacle", &StatsModifiers::PassLowObstacle);
    type.Field("ResistInterruption", &StatsModifiers::ResistInterruption);
    type.Field("CooldownDecrease", &StatsModifiers::CooldownDecrease);
    type.Field("EffectDurationModifiers", &StatsModifiers::EffectDurationModifiers);
    type.Field("AttackTypeOverride", &StatsModifiers::AttackTypeOverride);
}

StatsModifiers StatsModifiers::WithoutFlags() const
{
    // Works on a copy, so the bundle in force keeps its flags for the later cancelling. The
    // numbers, CooldownDecrease and the duration modifiers are kept in the copy.
    StatsModifiers bundle = *this;
    // Say a holder raises a rooting bundle from factor 1 to 2: it applies this copy for the
    // difference, and Root still counts once. A flag left out of the list would count twice, and
    // cancelling the bundle once would not lift it.
    for (bool* flag :
         {&bundle.DelayCancel, &bundle.Disable, &bundle.Disarm, &bundle.Silence, &bundle.Root, &bundle.Controlled,
          &bundle.Invulnerability, &bundle.Immortality, &bundle.Flying, &bundle.EvadedMovement, &bundle.Cloaked,
          &bundle.Invisible, &bundle.AlwaysVisible, &bundle.Blind, &bundle.PassHitEffect, &bundle.PassCharacter,
          &bundle.PassLowObstacle, &bundle.ResistInterruption})
        *flag = false;
    return bundle;
}

}  // namespace battle
