/*
 * Combines base stats with the running sums into the values in force. The getters compute on each
 * call and store nothing, so a modifier shows as soon as it is summed. Where a stat has both, the
 * addition comes before the multiplier, and limits are applied last.
 */
#include "battle/battle_actor_stats.h"
#include "library/extenders/number_extenders.h"

namespace battle {

using namespace engine;
using library::Range;
using library::RangeMin;

namespace {

constexpr float MinAttackSpeedMult = 0.3f;
constexpr float MinAttackPhase = 0.05f;  // seconds

/// Truncates. A product that is not finite gives the minimum.
int Modified(int base, float add, float mult, int min)
{
    const float product = (static_cast<float>(base) + add) * mult;
    return std::isfinite(product) ? RangeMin(TruncateToInt(product), min) : min;
}

// A duration of 0.6 at a multiplier of 1.5 takes 0.4 seconds. At 0.1 the multiplier counts as 0.3,
// so it takes 2 seconds.
float AttackPhase(float duration, float attackSpeedMult)
{
    return RangeMin(duration / RangeMin(attackSpeedMult, MinAttackSpeedMult), MinAttackPhase);
}

}  // namespace

int BattleActorStats::ActualMaxHP() const
{
    // The minimum of 1 also keeps the division by this value in CancelModifiers() defined.
    return Modified(MaxHP(), _sums.MaxHPAdd, _sums.MaxHPMult, 1);
}

int BattleActorStats::ActualMaxBP() const
{
    return Modified(MaxBP(), _sums.MaxBPAdd, _sums.MaxBPMult, 0);
}

int BattleActorStats::ActualAttackPower() const
{
    // Without the floor at 0, two negatives would make power: (10 - 30) * -0.5 would give 10
    // instead of the minimum of 1.
    return Modified(AttackPower(), _sums.AttackPowerAdd, RangeMin(_sums.AttackPowerMult, 0), 1);
}

float BattleActorStats::ActualAttackRange() const
{
    return RangeMin((AttackRange + _sums.AttackRangeAdd) * _sums.AttackRangeMult, 0);
}

float BattleActorStats::ActualAttackAnimationDuration() const
{
    return AttackPhase(AttackAnimationDuration, _sums.AttackSpeedMult);
}

float BattleActorStats::ActualAttackDelay() const
{
    return IsDelayCancelled() ? 0.0f : AttackPhase(AttackDelay, _sums.AttackSpeedMult);
}

float BattleActorStats::ActualAttackSpeed() const
{
    // The animation phase lasts at least 0.05 seconds even when the delay is cancelled, so the
    // divisor is never 0 and the speed is at most about 20.
    return 1.0f / (ActualAttackAnimationDuration() + ActualAttackDelay());
}

float BattleActorStats::ActualCastSpeed() const
{
    return RangeMin(CastSpeed + _sums.CastSpeedAdd, 0.5f);
}

float BattleActorStats::ActualCooldownReduction() const
{
    return Range(CooldownReduction + _sums.CooldownReductionAdd, 0, 0.5f);
}

float BattleActorStats::ActualDamageReceivedMultiplier() const
{
    return RangeMin(_sums.DamageReceivedMult, 0);
}

float BattleActorStats::ActualMovementSpeed() const
{
    // Slowing alone never brings this to 0. Standing still under a root or a disable comes from
    // RaiseStatsChanged().
    return RangeMin((MovementSpeed + _sums.MovementSpeedAdd) * _sums.MovementSpeedMult, 1);
}

float BattleActorStats::ActualTurnSpeed() const
{
    return RangeMin(TurnSpeed * _sums.MovementSpeedMult, 45);
}

float BattleActorStats::ActualDodgeRate() const
{
    return Range(DodgeRate + _sums.DodgeRateAdd, 0, 1);
}

float BattleActorStats::ActualRecoveryRate() const
{
    return Range(RecoveryRate + _sums.RecoveryRateAdd, 0.5f, 2);
}

float BattleActorStats::ActualCriticalHitBonus() const
{
    return RangeMin((CriticalHitBonus + _sums.CriticalHitBonusAdd) * _sums.CriticalHitBonusMult, 0);
}

float BattleActorStats::ActualCriticalHitRate() const
{
    return Range(CriticalHitRate + _sums.CriticalHitRateAdd, 0, 1);
}

float BattleActorStats::ActualPerception() const
{
    return PerceptionBase + _sums.PerceptionAdd;
}

float BattleActorStats::ActualImpactRate() const
{
    return ImpactRate * _sums.ImpactRateMult;
}

float BattleActorStats::ActualToughnessRate() const
{
    return ToughnessRate * _sums.ToughnessRateMult;
}

float BattleActorStats::ActualMeleeResistance() const
{
    return Range(MeleeResistance + _sums.MeleeResistanceAdd, -1, 1);
}

float BattleActorStats::ActualRangedResistance() const
{
    return Range(RangedResistance + _sums.RangedResistanceAdd, -1, 1);
}

float BattleActorStats::ActualMagicResistance() const
{
    return Range(MagicResistance + _sums.MagicResistanceAdd, -1, 1);
}

float BattleActorStats::ActualBarrierAutoRegenDelay() const
{
    return RangeMin(BarrierAutoRegenDelayBase + _sums.BarrierAutoRegenDelayAdd, 0);
}

float BattleActorStats::ActualMaxSP() const
{
    return RangeMin(MaxSP() + _sums.MaxSPAdd, 0);
}

float BattleActorStats::ActualSPRecovery() const
{
    return RangeMin(SPRecoveryBase + _sums.SPRecoveryAdd, 0);
}

float BattleActorStats::ActualSPRecoveryDelay() const
{
    const float ratio = ActualSPRecovery() / SPRecoveryBase;
    // With no recovery, UpdateStamina() would have to wait longer than Infinity, so SP stays put.
    // Otherwise the delay shrinks as recovery grows: twice the base halves it.
    if (ratio <= 0.0f)
        return Infinity;
    return (Team == BattleActorTeam::Player ? StaminaRegenDelayPlayer : StaminaRegenDelay) / ratio;
}

float BattleActorStats::GetHitMultiplier(HitElement hitElement) const
{
    // A resistance of 0.25 gives 0.75. The resistance limits of -1 and 1 keep the result between 2
    // and 0.
    switch (hitElement) {
    case HitElement::Melee: return 1.0f - ActualMeleeResistance();
    case HitElement::Ranged: return 1.0f - ActualRangedResistance();
    case HitElement::Magic: return 1.0f - ActualMagicResistance();
    default: return 1.0f;
    }
}

float BattleActorStats::GetBlockDotThreshold() const
{
    // A wider range has a lower threshold. Taken as cosines, 0.9 is about 26 degrees, 0.75 about
    // 41 and 0.1 about 84.
    switch (BlockRange) {
    case BlockRange::Narrow: return 0.9f;
    case BlockRange::Medium: return 0.75f;
    case BlockRange::Wide: return 0.1f;
    default: return 1.0f;
    }
}

}  // namespace battle
