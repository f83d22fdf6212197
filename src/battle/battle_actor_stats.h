#pragma once

#include "battle/battle_actor_team.h"
#include "battle/block_range.h"
#include "battle/effects/passive_info.h"
#include "battle/game_character_rank.h"
#include "battle/game_character_size.h"
#include "battle/hits/hit_element.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <vector>

namespace battle {

class BattleAction;
class BattleActionSlot;
class BattleActor;
class EffectTag;
struct StatsModifiers;

/// The stat sheet of the actor on the same object: the designer's base values, the sums of the modifier bundles in
/// force, and the values that follow from both. Those are computed on every read.
class BattleActorStats final : public engine::Component {
public:
    /// The summed change of the duration of the effects with one tag.
    struct Modifier {
        float Add = 0.0f;
        float AddP = 0.0f;

        bool IsNull() const;
    };

    /// The actor's first frame reads the size class that the sheet's derives.
    static constexpr int ExecutionOrder = -1;

    static constexpr float SmallAgentRadius = 0.3f;
    static constexpr float MediumAgentRadius = 0.45f;
    static constexpr float LargeAgentRadius = 0.6f;
    static constexpr float HugeAgentRadius = 0.75f;
    static constexpr float BarrierAutoRegenDelayBase = 6.0f;  // seconds
    static constexpr float StaminaRegenDelay = 2.0f;
    static constexpr float StaminaRegenDelayPlayer = 4.0f;
    static constexpr float PerceptionBase = 18.0f;
    static constexpr int MaxLevel = 100;
    static constexpr int ExpRewardNormal = 100;
    static constexpr int ExpRewardBoss = 1000;

    /// The power scale factor: multiplies health, barrier and attack power, and hits taken are measured against it.
    float PSF = 1.0f;
    int MaxHPBase = 100;
    int MaxBPBase = 0;
    float MaxSPBase = 1.0f;
    float SPRecoveryBase = 0.5f;  ///< Stamina a second.
    float AttackPowerBase = 10.0f;
    float CriticalHitBonus = 0.5f;  ///< The share that a critical hit adds.
    float CriticalHitRate = 0.0f;
    float AttackRange = 10.0f;
    float AttackAngularRange = 30.0f;      ///< Degrees to either side.
    float AttackAnimationDuration = 0.5f;  ///< Seconds.
    float AttackDelay = 1.0f;              ///< Seconds from the end of one attack to the next.
    float ImpactRate = 1.0f;               ///< Multiplies the force of hits dealt.
    float CastSpeed = 1.0f;
    float CooldownReduction = 0.0f;
    HitElement AttackElement = HitElement::Ranged;
    battle::BlockRange BlockRange = battle::BlockRange::None;
    float ToughnessRate = 1.0f;  ///< Divides the force of hits taken.
    float DodgeRate = 0.0f;
    float RecoveryRate = 1.0f;  ///< Multiplies healing taken.
    float MovementSpeed = 3.0f;
    float TurnSpeed = 300.0f;  ///< Degrees a second.
    float Radius = 0.3f;       ///< Of the body on the ground plane.
    float MeleeResistance = 0.0f;
    float RangedResistance = 0.0f;
    float MagicResistance = 0.0f;
    std::vector<PassiveInfo> Passives;
    /// Must not change while the actor is registered with the battle.
    BattleActorTeam Team = BattleActorTeam::Ally;
    GameCharacterRank Rank = GameCharacterRank::Normal;

    BattleActor& GetBattleActor() const;

    /// The live list. The first slot is the actor's attack.
    const std::vector<engine::Ref<BattleActionSlot>>& Actions() const { return _actions; }
    /// Takes a scene action over, or copies a stored one. Does nothing for an action that has an owner.
    void AddAction(BattleAction& action);
    void RemoveAction(BattleAction& action, bool destroy);
    void ClearActions(bool destroy);

    GameCharacterSize AgentRadiusType() const { return _agentRadiusType; }
    float AgentRadius() const;
    /// Medium for every actor of the normal rank, whatever its radius.
    GameCharacterSize Size() const;
    int ExpReward() const;

    // The base values, scaled by the power scale factor where it applies, and before any modifier.
    int MaxHP() const;
    int MaxBP() const;
    float MaxSP() const { return MaxSPBase; }
    int AttackPower() const;
    /// Attacks a second.
    float AttackSpeed() const { return 1.0f / (AttackAnimationDuration + AttackDelay); }

    static float ComputePowerScaleFactor(int level);
    /// Throws std::out_of_range outside 1 to MaxLevel.
    static float GetPSF(int level);
    /// The fractional level of a factor, within 1 to MaxLevel.
    static float GetLevel(float powerScaleFactor);

    /// The bundle's flags count once for each call, whatever the factor.
    void ApplyModifiers(const StatsModifiers& statsModifiers, float factor);
    /// Health comes back by ratio, not by amount, and a living actor keeps at least one point.
    void CancelModifiers(const StatsModifiers& statsModifiers, float factor);
    /// Makes all modifiers neutral, and tells nobody.
    void ResetModifiers();
    /// Gives zeros and false for a tag that no bundle changes.
    bool GetEffectDurationModifiers(const EffectTag& effectTag, Modifier& modifier) const;

    // The values after modifiers, within their bounds.
    int ActualMaxHP() const;
    int ActualMaxBP() const;
    float ActualMaxSP() const;
    float ActualSPRecovery() const;
    float ActualSPRecoveryDelay() const;
    int ActualAttackPower() const;
    float ActualAttackRange() const;
    float ActualAttackAnimationDuration() const;
    float ActualAttackDelay() const;
    float ActualAttackSpeed() const;
    float ActualCastSpeed() const;
    float ActualCooldownReduction() const;
    float ActualDamageReceivedMultiplier() const;
    float ActualMovementSpeed() const;
    float ActualTurnSpeed() const;
    float ActualDodgeRate() const;
    float ActualRecoveryRate() const;
    float ActualCriticalHitBonus() const;
    float ActualCriticalHitRate() const;
    float ActualPerception() const;
    float ActualImpactRate() const;
    float ActualToughnessRate() const;
    float ActualMeleeResistance() const;
    float ActualRangedResistance() const;
    float ActualMagicResistance() const;
    float ActualBarrierAutoRegenDelay() const;
    /// What the resistances leave of a hit, from 0 to 2.
    float GetHitMultiplier(HitElement hitElement) const;
    /// A hit is blocked when the cosine of its angle to the facing is above this.
    float GetBlockDotThreshold() const;

    int BonusMaxHP() const { return ActualMaxHP() - MaxHP(); }
    int BonusMaxBP() const { return ActualMaxBP() - MaxBP(); }
    float BonusMaxSP() const { return ActualMaxSP() - MaxSP(); }
    int BonusAttackPower() const { return ActualAttackPower() - AttackPower(); }
    float BonusCriticalHitBonus() const { return ActualCriticalHitBonus() - CriticalHitBonus; }
    float BonusCriticalHitRate() const { return ActualCriticalHitRate() - CriticalHitRate; }
    float BonusAttackSpeed() const { return ActualAttackSpeed() - AttackSpeed(); }
    float BonusCastSpeed() const { return ActualCastSpeed() - CastSpeed; }
    float BonusCooldownReduction() const { return ActualCooldownReduction() - CooldownReduction; }
    float BonusDodgeRate() const { return ActualDodgeRate() - DodgeRate; }
    float BonusRecoveryRate() const { return ActualRecoveryRate() - RecoveryRate; }
    float BonusMovementSpeed() const { return ActualMovementSpeed() - MovementSpeed; }
    float BonusTurnSpeed() const { return ActualTurnSpeed() - TurnSpeed; }
    float BonusImpactRate() const { return ActualImpactRate() - ImpactRate; }
    float BonusToughnessRate() const { return ActualToughnessRate() - ToughnessRate; }
    float BonusPerception() const { return ActualPerception() - PerceptionBase; }

    bool IsDelayCancelled() const { return _counters.DelayCancelled != 0; }
    bool IsDisabled() const { return _counters.Disabled != 0; }
    bool IsDisarmed() const { return _counters.Disarmed != 0; }
    bool IsSilenced() const { return _counters.Silenced != 0; }
    bool IsRooted() const { return _counters.Rooted != 0; }
    bool IsControlled() const { return _counters.Controlled != 0; }
    bool IsInvulnerable() const { return _counters.Invulnerability != 0; }
    bool IsImmortal() const { return _counters.Immortality != 0; }
    bool IsFlying() const { return _counters.Flying != 0; }
    bool IsEvadedMovement() const { return _counters.EvadedMovement != 0; }
    bool IsCloaked() const { return _counters.Cloaked != 0; }
    bool IsInvisible() const { return _counters.Invisible != 0; }
    bool IsAlwaysVisible() const { return _counters.AlwaysVisible != 0; }
    bool IsBlind() const { return _counters.Blind != 0; }
    bool IsPassingHitEffect() const { return _counters.PassHitEffect != 0; }
    bool IsPassingCharacter() const { return _counters.PassCharacter != 0; }
    bool IsPassingLowObstacle() const { return _counters.PassLowObstacle != 0; }
    bool IsResistingInterruption() const { return _counters.ResistInterruption != 0; }

    // How many bundles in force set each flag.
    int ModifierDelayCancelled() const { return _counters.DelayCancelled; }
    int ModifierDisabled() const { return _counters.Disabled; }
    int ModifierDisarmed() const { return _counters.Disarmed; }
    int ModifierSilenced() const { return _counters.Silenced; }
    int ModifierRooted() const { return _counters.Rooted; }
    int ModifierControlled() const { return _counters.Controlled; }
    int ModifierInvulnerability() const { return _counters.Invulnerability; }
    int ModifierImmortality() const { return _counters.Immortality; }
    int ModifierFlying() const { return _counters.Flying; }
    int ModifierEvadedMovement() const { return _counters.EvadedMovement; }
    int ModifierCloaked() const { return _counters.Cloaked; }
    int ModifierInvisible() const { return _counters.Invisible; }
    int ModifierAlwaysVisible() const { return _counters.AlwaysVisible; }
    int ModifierBlind() const { return _counters.Blind; }
    int ModifierPassHitEffect() const { return _counters.PassHitEffect; }
    int ModifierPassCharacter() const { return _counters.PassCharacter; }
    int ModifierPassLowObstacle() const { return _counters.PassLowObstacle; }
    int ModifierResistInterruption() const { return _counters.ResistInterruption; }

    // The sums of the bundles in force. A `Mult` is 1 plus their fractions, but 0 until the first reset.
    float ModifierMaxHPAdd() const { return _sums.MaxHPAdd; }
    float ModifierMaxHPMult() const { return _sums.MaxHPMult; }
    float ModifierMaxBPAdd() const { return _sums.MaxBPAdd; }
    float ModifierMaxBPMult() const { return _sums.MaxBPMult; }
    float ModifierAttackPowerAdd() const { return _sums.AttackPowerAdd; }
    float ModifierAttackPowerMult() const { return _sums.AttackPowerMult; }
    float ModifierAttackRangeAdd() const { return _sums.AttackRangeAdd; }
    float ModifierAttackRangeMult() const { return _sums.AttackRangeMult; }
    float ModifierAttackSpeedMult() const { return _sums.AttackSpeedMult; }
    float ModifierCastSpeedAdd() const { return _sums.CastSpeedAdd; }
    float ModifierCooldownReductionAdd() const { return _sums.CooldownReductionAdd; }
    float ModifierMaxSPAdd() const { return _sums.MaxSPAdd; }
    float ModifierSPRecoveryAdd() const { return _sums.SPRecoveryAdd; }
    float ModifierDamageReceivedMult() const { return _sums.DamageReceivedMult; }
    float ModifierMovementSpeedAdd() const { return _sums.MovementSpeedAdd; }
    float ModifierMovementSpeedMult() const { return _sums.MovementSpeedMult; }
    float ModifierDodgeRateAdd() const { return _sums.DodgeRateAdd; }
    float ModifierRecoveryRateAdd() const { return _sums.RecoveryRateAdd; }
    float ModifierCriticalHitBonusAdd() const { return _sums.CriticalHitBonusAdd; }
    float ModifierCriticalHitBonusMult() const { return _sums.CriticalHitBonusMult; }
    float ModifierCriticalHitRateAdd() const { return _sums.CriticalHitRateAdd; }
    float ModifierPerceptionAdd() const { return _sums.PerceptionAdd; }
    float ModifierMaxStealthPersistenceAdd() const { return _sums.MaxStealthPersistenceAdd; }
    float ModifierImpactRateMult() const { return _sums.ImpactRateMult; }
    float ModifierToughnessRateMult() const { return _sums.ToughnessRateMult; }
    float ModifierBarrierAutoRegenDelayAdd() const { return _sums.BarrierAutoRegenDelayAdd; }
    float ModifierMeleeResistanceAdd() const { return _sums.MeleeResistanceAdd; }
    float ModifierRangedResistanceAdd() const { return _sums.RangedResistanceAdd; }
    float ModifierMagicResistanceAdd() const { return _sums.MagicResistanceAdd; }

    static void Describe(engine::TypeBuilder<BattleActorStats>& type);

protected:
    void OnFirstFrame() override;

private:
    struct Accumulators {
        float MaxHPAdd = 0.0f;
        float MaxHPMult = 0.0f;
        float MaxBPAdd = 0.0f;
        float MaxBPMult = 0.0f;
        float AttackPowerAdd = 0.0f;
        float AttackPowerMult = 0.0f;
        float AttackRangeAdd = 0.0f;
        float AttackRangeMult = 0.0f;
        float AttackSpeedMult = 0.0f;
        float CastSpeedAdd = 0.0f;
        float CooldownReductionAdd = 0.0f;
        float MaxSPAdd = 0.0f;
        float SPRecoveryAdd = 0.0f;
        float DamageReceivedMult = 0.0f;
        float MovementSpeedAdd = 0.0f;
        float MovementSpeedMult = 0.0f;
        float DodgeRateAdd = 0.0f;
        float RecoveryRateAdd = 0.0f;
        float CriticalHitBonusAdd = 0.0f;
        float CriticalHitBonusMult = 0.0f;
        float CriticalHitRateAdd = 0.0f;
        float PerceptionAdd = 0.0f;
        float MaxStealthPersistenceAdd = 0.0f;
        float ImpactRateMult = 0.0f;
        float ToughnessRateMult = 0.0f;
        float BarrierAutoRegenDelayAdd = 0.0f;
        float MeleeResistanceAdd = 0.0f;
        float RangedResistanceAdd = 0.0f;
        float MagicResistanceAdd = 0.0f;
    };

    struct Counters {
        int DelayCancelled = 0;
        int Disabled = 0;
        int Disarmed = 0;
        int Silenced = 0;
        int Rooted = 0;
        int Controlled = 0;
        int Invulnerability = 0;
        int Immortality = 0;
        int Flying = 0;
        int EvadedMovement = 0;
        int Cloaked = 0;
        int Invisible = 0;
        int AlwaysVisible = 0;
        int Blind = 0;
        int PassHitEffect = 0;
        int PassCharacter = 0;
        int PassLowObstacle = 0;
        int ResistInterruption = 0;
    };

    struct TagModifier {
        std::uint32_t TagID;
        Modifier Sum;
    };

    void AttachStoredActions();
    void Attach(BattleActionSlot& slot);
    void InitializeAgentRadius();

    void Accumulate(const StatsModifiers& bundle, float factor);
    void CountFlags(const StatsModifiers& bundle, int step);
    void AccumulateEffectDurations(const StatsModifiers& bundle, float factor);

    std::vector<engine::Ref<BattleActionSlot>> _actions;
    GameCharacterSize _agentRadiusType = GameCharacterSize::Small;

    mutable engine::Ref<BattleActor> _battleActor;
    Accumulators _sums;
    Counters _counters;
    std::vector<TagModifier> _modifierEffectDurationModifiers;  // a few at most
};

}  // namespace battle
