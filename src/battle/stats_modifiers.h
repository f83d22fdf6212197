#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/ref.h"

#include <cstdint>
#include <vector>

namespace battle {

class EffectTag;

enum class AttackTypeOverride { None = 0, Neutral = 1, Slash = 2, Pierce = 3, Blunt = 4, Magic = 5 };
ENUM_NAMES(AttackTypeOverride, None, Neutral, Slash, Pierce, Blunt, Magic)

/// A bundle of stat changes, which its holder applies to a stat sheet with a factor and later cancels with the same
/// one.
///
/// `Add` is a flat amount and `AddP` a fraction. The fractions of several bundles add up; they do not compound.
struct StatsModifiers {
    /// Changes how long the effects with a tag last.
    struct EffectDurationModifier {
        engine::Ref<EffectTag> Tag;
        float Add = 0.0f;
        float AddP = 0.0f;

        /// 0 without a tag.
        std::uint32_t TagID() const;
        bool IsNull() const;

        static void Describe(engine::TypeBuilder<EffectDurationModifier>& type);
    };

    int MaxHPAdd = 0;
    float MaxHPAddP = 0.0f;
    int MaxBPAdd = 0;
    float MaxBPAddP = 0.0f;
    float MaxBPAddMaxHPRatio = 0.0f;  ///< Barrier points for each point of the sheet's MaxHP.
    int MaxDPAdd = 0;                 ///< Part of the data format; nothing reads it.
    float MaxSPAdd = 0.0f;
    float SPRecoveryAdd = 0.0f;
    int AttackPowerAdd = 0;
    float AttackPowerAddP = 0.0f;
    float CriticalBonusAdd = 0.0f;
    float CriticalBonusAddP = 0.0f;
    float CriticalRateAdd = 0.0f;
    float AttackRangeAdd = 0.0f;
    float AttackRangeAddP = 0.0f;
    float AttackSpeedAddP = 0.0f;
    float CastSpeedAdd = 0.0f;
    float CooldownReductionAdd = 0.0f;
    float DamageReceivedAddP = 0.0f;
    float DodgeRateAdd = 0.0f;
    float RecoveryRateAdd = 0.0f;
    float MovementSpeedAdd = 0.0f;
    float MovementSpeedAddP = 0.0f;
    float ImpactRateAddP = 0.0f;
    float ToughnessRateAddP = 0.0f;
    float PerceptionAdd = 0.0f;
    float MaxStealthPersistenceAdd = 0.0f;
    float BarrierAutoRegenDelayAdd = 0.0f;
    float MeleeResistanceAdd = 0.0f;
    float RangedResistanceAdd = 0.0f;
    float MagicResistanceAdd = 0.0f;

    bool DelayCancel = false;
    bool Disable = false;  ///< Applying it also interrupts the current action.
    bool Disarm = false;
    bool Silence = false;
    bool Root = false;
    bool Controlled = false;
    bool Invulnerability = false;
    bool Immortality = false;
    bool Flying = false;
    bool EvadedMovement = false;
    bool Cloaked = false;
    bool Invisible = false;
    bool AlwaysVisible = false;
    bool Blind = false;
    bool PassHitEffect = false;
    bool PassCharacter = false;
    bool PassLowObstacle = false;
    bool ResistInterruption = false;

    /// Seconds taken off every running cooldown on applying. Cancelling does not give them back.
    float CooldownDecrease = 0.0f;
    std::vector<EffectDurationModifier> EffectDurationModifiers;
    /// Part of the data format; nothing reads it.
    battle::AttackTypeOverride AttackTypeOverride = battle::AttackTypeOverride::None;

    /// For a holder that only changes the factor of a bundle in force, since flags count once for each application.
    StatsModifiers WithoutFlags() const;

    static void Describe(engine::TypeBuilder<StatsModifiers>& type);
};

}  // namespace battle
