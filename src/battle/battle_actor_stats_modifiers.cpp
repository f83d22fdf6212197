/*
 * Adds bundles of stat changes to an actor and takes them out again, as running sums, flag
 * counters and a list of effect duration changes by tag. Applying and cancelling share the same
 * helpers with opposite signs, so a cancel needs the bundle and factor of its application. Both
 * work inside a StatsChanger() scope, which holds back the actor's change pass until sums, flags
 * and points agree.
 */
#include "battle/battle_actor.h"
#include "battle/battle_actor_stats.h"
#include "battle/effects/effect_tag.h"

#include <algorithm>

namespace battle {

using namespace engine;

bool BattleActorStats::Modifier::IsNull() const
{
    return StatsModifiers::EffectDurationModifier{.Add = Add, .AddP = AddP}.IsNull();
}

// HP keeps its missing points: at 80 of 100, a maximum raised to 150 gives 150 - 20 = 130. The old
// maximums must be read before Accumulate() changes the sums. The cooldown cut happens once, and
// CancelModifiers() does not give it back.
void BattleActorStats::ApplyModifiers(const StatsModifiers& statsModifiers, float factor)
{
    BattleActor& actor = GetBattleActor();
    const auto scope = actor.StatsChanger();
    const double missingHP = ActualMaxHP() - actor.HP();
    const int oldMaxBP = ActualMaxBP();

    Accumulate(statsModifiers, factor);
    CountFlags(statsModifiers, 1);
    if (statsModifiers.CooldownDecrease > 0.0f)
        actor.DecreaseCooldown(statsModifiers.CooldownDecrease * factor);

    // A higher maximum comes filled. A lower one clamps as the scope closes.
    const int raisedHP = TruncateToInt(ActualMaxHP() - missingHP);
    if (raisedHP > actor.HP())
        actor.SetHP(raisedHP);

    AccumulateEffectDurations(statsModifiers, factor);
    if (statsModifiers.Disable)
        actor.InterruptAction(false);

    // A lower maximum counts as no gain: 10 of 30 BP becomes 30 of 50, while a drop to 20 leaves
    // 10.
    const double gainedBP = std::max(ActualMaxBP() - oldMaxBP, 0);
    actor.SetBP(TruncateToInt(actor.BP() + gainedBP));
}

// Keeps the share of health, not the missing points: 75 of 150 HP becomes 50 of 100. BP is left to
// the clamp that runs when the scope closes.
void BattleActorStats::CancelModifiers(const StatsModifiers& statsModifiers, float factor)
{
    BattleActor& actor = GetBattleActor();
    const auto scope = actor.StatsChanger();
    const float healthRatio = static_cast<float>(actor.HP()) / static_cast<float>(ActualMaxHP());
    // An actor with HP keeps at least 1 where the share rounds to 0, as 1 of 300 does at a new
    // maximum of 100. One at 0 stays there.
    const int leastHP = std::min(actor.HP(), 1);

    Accumulate(statsModifiers, -factor);
    CountFlags(statsModifiers, -1);
    actor.SetHP(std::max(RoundToInt(healthRatio * static_cast<float>(ActualMaxHP())), leastHP));
    AccumulateEffectDurations(statsModifiers, -factor);
}

void BattleActorStats::ResetModifiers()
{
    // Multipliers start at 1 because percentages are added to them. Nothing is raised or clamped
    // here, so HP and BP stay until the next change pass.
    _sums = {
        .MaxHPMult = 1.0f,
        .MaxBPMult = 1.0f,
        .AttackPowerMult = 1.0f,
        .AttackRangeMult = 1.0f,
        .AttackSpeedMult = 1.0f,
        .DamageReceivedMult = 1.0f,
        .MovementSpeedMult = 1.0f,
        .CriticalHitBonusMult = 1.0f,
        .ImpactRateMult = 1.0f,
        .ToughnessRateMult = 1.0f,
    };
    _counters = {};
    _modifierEffectDurationModifiers.clear();
}

// The float drift of an application and its cancel deliberately stays until the next reset.
void BattleActorStats::Accumulate(const StatsModifiers& bundle, float factor)
{
    // Built on the base MaxHP(), so the HP sums have no effect on the amount a cancel takes out. A
    // ratio of 0.1 with 200 base HP and a MaxBPAdd of 5 gives 25.
    const float barrier = bundle.MaxBPAddMaxHPRatio * static_cast<float>(MaxHP()) + static_cast<float>(bundle.MaxBPAdd);

    _sums.MaxHPAdd += static_cast<float>(bundle.MaxHPAdd) * factor;
    // Percentages add up and do not compound: two of 0.2 give 1.4, not 1.44.
    _sums.MaxHPMult += bundle.MaxHPAddP * factor;
    _sums.MaxBPAdd += barrier * factor;
    _sums.MaxBPMult += bundle.MaxBPAddP * factor;
    _sums.AttackPowerAdd += static_cast<float>(bundle.AttackPowerAdd) * factor;
    _sums.AttackPowerMult += bundle.AttackPowerAddP * factor;
    _sums.AttackRangeAdd += bundle.AttackRangeAdd * factor;
    _sums.AttackRangeMult += bundle.AttackRangeAddP * factor;
    _sums.AttackSpeedMult += bundle.AttackSpeedAddP * factor;
    _sums.CastSpeedAdd += bundle.CastSpeedAdd * factor;
    _sums.CooldownReductionAdd += bundle.CooldownReductionAdd * factor;
    _sums.MaxSPAdd += bundle.MaxSPAdd * factor;
    _sums.SPRecoveryAdd += bundle.SPRecoveryAdd * factor;
    _sums.DamageReceivedMult += bundle.DamageReceivedAddP * factor;
    _sums.MovementSpeedAdd += bundle.MovementSpeedAdd * factor;
    _sums.MovementSpeedMult += bundle.MovementSpeedAddP * factor;
    _sums.DodgeRateAdd += bundle.DodgeRateAdd * factor;
    _sums.RecoveryRateAdd += bundle.RecoveryRateAdd * factor;
    _sums.CriticalHitBonusAdd += bundle.CriticalBonusAdd * factor;
    _sums.CriticalHitBonusMult += bundle.CriticalBonusAddP * factor;
    _sums.CriticalHitRateAdd += bundle.CriticalRateAdd * factor;
    _sums.PerceptionAdd += bundle.PerceptionAdd * factor;
    _sums.MaxStealthPersistenceAdd += bundle.MaxStealthPersistenceAdd * factor;
    _sums.ImpactRateMult += bundle.ImpactRateAddP * factor;
    _sums.ToughnessRateMult += bundle.ToughnessRateAddP * factor;
    _sums.BarrierAutoRegenDelayAdd += bundle.BarrierAutoRegenDelayAdd * factor;
    _sums.MeleeResistanceAdd += bundle.MeleeResistanceAdd * factor;
    _sums.RangedResistanceAdd += bundle.RangedResistanceAdd * factor;
    _sums.MagicResistanceAdd += bundle.MagicResistanceAdd * factor;
}

// Two sources of one flag need two cancels before it drops. The factor plays no part, so a bundle
// at half strength sets its flags in full.
void BattleActorStats::CountFlags(const StatsModifiers& bundle, int step)
{
    // Must come before the counting, while IsInvisible() still tells the old state. A second
    // source of invisibility then raises nothing.
    if (bundle.Invisible && step > 0 && !IsInvisible())
        GetBattleActor().Detection().BecomesInvisible();

    // A cancel that comes after a reset must not leave a flag set.
    const auto count = [step](bool isSet, int& counter) {
        if (isSet)
            counter = std::max(counter + step, 0);
    };
    count(bundle.DelayCancel, _counters.DelayCancelled);
    count(bundle.Disable, _counters.Disabled);
    count(bundle.Disarm, _counters.Disarmed);
    count(bundle.Silence, _counters.Silenced);
    count(bundle.Root, _counters.Rooted);
    count(bundle.Controlled, _counters.Controlled);
    count(bundle.Invulnerability, _counters.Invulnerability);
    count(bundle.Immortality, _counters.Immortality);
    count(bundle.Flying, _counters.Flying);
    count(bundle.EvadedMovement, _counters.EvadedMovement);
    count(bundle.Cloaked, _counters.Cloaked);
    count(bundle.Invisible, _counters.Invisible);
    count(bundle.AlwaysVisible, _counters.AlwaysVisible);
    count(bundle.Blind, _counters.Blind);
    count(bundle.PassHitEffect, _counters.PassHitEffect);
    count(bundle.PassCharacter, _counters.PassCharacter);
    count(bundle.PassLowObstacle, _counters.PassLowObstacle);
    count(bundle.ResistInterruption, _counters.ResistInterruption);
}

// Keeps at most one entry per tag and drops one whose sum returns to null, so that a lookup no
// longer finds the tag.
void BattleActorStats::AccumulateEffectDurations(const StatsModifiers& bundle, float factor)
{
    std::vector<TagModifier>& entries = _modifierEffectDurationModifiers;
    for (const StatsModifiers::EffectDurationModifier& change : bundle.EffectDurationModifiers) {
        if (change.IsNull())
            continue;

        const auto entry = std::ranges::find(entries, change.TagID(), &TagModifier::TagID);
        if (entry == entries.end()) {
            entries.push_back({change.TagID(), {change.Add * factor, change.AddP * factor}});
            continue;
        }
        entry->Sum.Add += change.Add * factor;
        entry->Sum.AddP += change.AddP * factor;
        if (entry->Sum.IsNull())
            entries.erase(entry);
    }
}

// The output is overwritten in either case: a tag without an entry gives an empty Modifier and
// false.
bool BattleActorStats::GetEffectDurationModifiers(const EffectTag& effectTag, Modifier& modifier) const
{
    const auto entry = std::ranges::find(_modifierEffectDurationModifiers, effectTag.ID(), &TagModifier::TagID);
    const bool isFound = entry != _modifierEffectDurationModifiers.end();
    modifier = isFound ? entry->Sum : Modifier{};
    return isFound;
}

}  // namespace battle
