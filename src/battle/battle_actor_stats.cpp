/*
 * Binds the stat sheet to its stored data, manages the actor's action slots and derives the base
 * values from the power scale factor. On the first frame the stored slots are made the actor's own
 * and the size class is set. A slot gets its source when it joins the list and loses it when it is
 * taken out, so the two must change together. Factors come from a table that is built once; GetPSF
 * reads it by level, and GetLevel searches it for the way back.
 */
#include "battle/battle_actor_stats.h"

#include "battle/actions/battle_action.h"
#include "battle/battle_actor.h"
#include "engine/core/error.h"
#include "engine/data/type_builder.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <array>

namespace battle {

using namespace engine;

namespace {

using FactorTable = std::array<float, BattleActorStats::MaxLevel>;

// Built on the first call and shared by all sheets; the entry at index i belongs to level i + 1.
const FactorTable& PowerScaleFactorTable()
{
    static const FactorTable table = [] {
        FactorTable factors;
        for (int i = 0; i < Count(factors); ++i)
            At(factors, i) = BattleActorStats::ComputePowerScaleFactor(i + 1);
        return factors;
    }();
    return table;
}

}  // namespace

// The strings are keys in stored data, so renaming a member must leave its string unchanged.
void BattleActorStats::Describe(TypeBuilder<BattleActorStats>& type)
{
    type.Field("PSF", &BattleActorStats::PSF);
    type.Field("MaxHPBase", &BattleActorStats::MaxHPBase);
    type.Field("MaxBPBase", &BattleActorStats::MaxBPBase);
    type.Field("MaxSPBase", &BattleActorStats::MaxSPBase);
    type.Field("SPRecoveryBase", &BattleActorStats::SPRecoveryBase);
    type.Field("AttackPowerBase", &BattleActorStats::AttackPowerBase);
    type.Field("CriticalHitBonus", &BattleActorStats::CriticalHitBonus);
    type.Field("CriticalHitRate", &BattleActorStats::CriticalHitRate);
    type.Field("AttackRange", &BattleActorStats::AttackRange);
    type.Field("AttackAngularRange", &BattleActorStats::AttackAngularRange);
    type.Field("AttackAnimationDuration", &BattleActorStats::AttackAnimationDuration);
    type.Field("AttackDelay", &BattleActorStats::AttackDelay);
    type.Field("ImpactRate", &BattleActorStats::ImpactRate);
    type.Field("CastSpeed", &BattleActorStats::CastSpeed);
    type.Field("CooldownReduction", &BattleActorStats::CooldownReduction);
    type.Field("AttackElement", &BattleActorStats::AttackElement);
    type.Field("BlockRange", &BattleActorStats::BlockRange);
    type.Field("ToughnessRate", &BattleActorStats::ToughnessRate);
    type.Field("DodgeRate", &BattleActorStats::DodgeRate);
    type.Field("RecoveryRate", &BattleActorStats::RecoveryRate);
    type.Field("MovementSpeed", &BattleActorStats::MovementSpeed);
    type.Field("TurnSpeed", &BattleActorStats::TurnSpeed);
    type.Field("Radius", &BattleActorStats::Radius);
    type.Field("MeleeResistance", &BattleActorStats::MeleeResistance);
    type.Field("RangedResistance", &BattleActorStats::RangedResistance);
    type.Field("MagicResistance", &BattleActorStats::MagicResistance);
    type.Field("Passives", &BattleActorStats::Passives);
    type.Field("Team", &BattleActorStats::Team);
    type.Field("Rank", &BattleActorStats::Rank);
    type.Field("_agentRadiusType", &BattleActorStats::_agentRadiusType);
    type.Field("_actions", &BattleActorStats::_actions);
    type.Field("Actions", &BattleActorStats::_actions);  // its key in older data
}

BattleActor& BattleActorStats::GetBattleActor() const
{
    // Looked up on first use and kept, which is why the field is mutable.
    if (!_battleActor)
        _battleActor = RequireComponent<BattleActor>();
    return *_battleActor;
}

void BattleActorStats::OnFirstFrame()
{
    AttachStoredActions();
    // Replaces the size class that came with the data by the one that follows from Radius.
    InitializeAgentRadius();
}

void BattleActorStats::AttachStoredActions()
{
    // Runs backwards, so erasing an empty entry does not shift those still to be visited.
    for (int i = Count(_actions) - 1; i >= 0; --i) {
        BattleActionSlot* slot = At(_actions, i).Get();
        if (!slot) {
            _actions.erase(_actions.begin() + i);
            continue;
        }
        // Copying a slot on the actor's own object would copy the actor, and so on without end.
        if (&slot->GetObject() != &GetObject() && slot->GetTransform().Parent() != &GetTransform()) {
            // The copy takes the original's place in the list, so the original gets neither a
            // source nor an activation. A slot that is already a child of the actor is used as it
            // is.
            slot = &Instantiate(*slot, &GetTransform());
            At(_actions, i) = slot;
        }
        Attach(*slot);
    }
}

void BattleActorStats::Attach(BattleActionSlot& slot)
{
    // The source is set first, so code that runs on activation already finds its owner.
    slot.SetSource(&GetBattleActor());
    slot.GetObject().SetActive(true);
}

void BattleActorStats::AddAction(BattleAction& action)
{
    if (action.Source())
        return;

    // The action that joins the list. After a copy the caller's own action still has no source,
    // and RemoveAction will ignore it.
    BattleAction* own = &action;
    if (action.GetObject().IsStored())
        own = &Instantiate(action, &GetTransform());
    else
        action.GetTransform().SetParent(&GetTransform(), false);
    _actions.emplace_back(own);
    Attach(*own);
}

void BattleActorStats::RemoveAction(BattleAction& action, bool destroy)
{
    // The source decides ownership, so an action of another actor, or of none, is left alone.
    if (action.Source() != &GetBattleActor())
        return;

    action.SetSource(nullptr);
    const auto found = std::find(_actions.begin(), _actions.end(), &action);
    // An action missing from the list is tolerated; it has lost its source and is still destroyed
    // on request.
    if (found != _actions.end())
        _actions.erase(found);
    if (destroy)
        Destroy(action.GetObject());
}

void BattleActorStats::ClearActions(bool destroy)
{
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        BattleActionSlot* slot = _actions[i].Get();
        // Before the first frame the list may still name stored originals, which are not this actor's to change.
        if (!slot || slot->GetObject().IsStored())
            continue;
        slot->SetSource(nullptr);
        if (destroy)
            Destroy(slot->GetObject());
    }
    // Drops the skipped entries as well, so the list is empty whatever it held.
    _actions.clear();
}

void BattleActorStats::InitializeAgentRadius()
{
    // Tested from the largest down, so a body falls into the class at or below its radius: 0.5 is
    // Medium, whose agent radius is 0.45. Anything under 0.45 is Small.
    if (Radius >= HugeAgentRadius)
        _agentRadiusType = GameCharacterSize::Huge;
    else if (Radius >= LargeAgentRadius)
        _agentRadiusType = GameCharacterSize::Large;
    else if (Radius >= MediumAgentRadius)
        _agentRadiusType = GameCharacterSize::Medium;
    else
        _agentRadiusType = GameCharacterSize::Small;
}

float BattleActorStats::AgentRadius() const
{
    switch (_agentRadiusType) {
    case GameCharacterSize::Small: return SmallAgentRadius;
    case GameCharacterSize::Medium: return MediumAgentRadius;
    case GameCharacterSize::Large: return LargeAgentRadius;
    default: return HugeAgentRadius;
    }
}

GameCharacterSize BattleActorStats::Size() const
{
    return Rank == GameCharacterRank::Normal ? GameCharacterSize::Medium : _agentRadiusType;
}

int BattleActorStats::ExpReward() const
{
    if (Team != BattleActorTeam::Enemy)
        return 0;
    if (Rank == GameCharacterRank::Boss)
        return ExpRewardBoss;
    // An enemy of any rank other than these two gives nothing.
    return Rank == GameCharacterRank::Normal ? ExpRewardNormal : 0;
}

int BattleActorStats::MaxHP() const
{
    return RoundToInt(PSF * static_cast<float>(MaxHPBase));
}

int BattleActorStats::MaxBP() const
{
    return RoundToInt(PSF * static_cast<float>(MaxBPBase));
}

int BattleActorStats::AttackPower() const
{
    return RoundToInt(PSF * AttackPowerBase);
}

// Each ten levels start at a power of 1.5, and climb only part of the way to the next: every tenth step is a leap.
float BattleActorStats::ComputePowerScaleFactor(int level)
{
    // Levels 1 to 10 give decade 0, with a start of 1 and a step of 0.5 * 0.75 / 10 = 0.0375.
    // Level 10 thus reaches 1.3375, and level 11 leaps to 1.5.
    const int decade = (level - 1) / 10;
    const float start = std::pow(1.5f, static_cast<float>(decade));
    const float next = std::pow(1.5f, static_cast<float>(decade + 1));
    const float step = (next - start) * 0.75f / 10.0f;
    return start + step * static_cast<float>((level - 1) % 10);
}

float BattleActorStats::GetPSF(int level)
{
    if (level < 1 || level > MaxLevel)
        FailOutOfRange("level", level);
    return At(PowerScaleFactorTable(), level - 1);
}

float BattleActorStats::GetLevel(float powerScaleFactor)
{
    const FactorTable& table = PowerScaleFactorTable();
    // Together with the next test this keeps the factor within the table, so the search below
    // finds an entry.
    if (powerScaleFactor < table.front())
        return 1.0f;
    if (powerScaleFactor > table.back())
        return MaxLevel;

    // Starting at the second entry guarantees one before it, even for a factor equal to the first.
    const auto above = std::lower_bound(table.begin() + 1, table.end(), powerScaleFactor);
    const float below = *(above - 1);
    // Interpolates between neighbours, which differ because the table rises throughout. For
    // 1.01875, halfway from 1 to 1.0375, the index is 1 and the fraction 0.5, so the level is 1.5.
    return static_cast<float>(above - table.begin()) + (powerScaleFactor - below) / (*above - below);
}

}  // namespace battle
