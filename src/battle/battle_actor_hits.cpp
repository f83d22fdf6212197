/*
 * Decides what a hit does to an actor: chance is rolled, the value is reduced, and the rest comes
 * off the barrier or the health. The overload with a target wraps a hit in the effects of an
 * attack, and the one with plain numbers packs them into a HitInfo; both lead to the first
 * ApplyHit. That one runs RollHit, ReduceHit and TakeHit in this order, and rolls and reduces a
 * second time when the barrier overflows. The steps share the current barrier, health and stamina,
 * so what one pass writes decides what the next may roll.
 */
#include "battle/actions/battle_action_slot.h"
#include "battle/battle.h"
#include "battle/battle_actor.h"
#include "battle/battle_actor_effects.h"
#include "battle/effects/effect.h"
#include "battle/hits/hit_info.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "library/navigation/navigator.h"

namespace battle {

using namespace engine;

namespace {

constexpr float BlindDodgeBonus = 0.3f;
constexpr float SpeedDodgeBonus = 0.2f;  // reached one unit a second above the speed below
constexpr float SpeedDodgeThreshold = 2.5f;
constexpr float DodgeMemorySpan = 1.0f;  // seconds
// Taken off the miss rate for each dodge still remembered, so a streak of dodges makes the next
// one less likely.
constexpr float RecentDodgePenalty = 0.1f;
/// A double, so that the float nearest to 0.1 lies above it.
constexpr double MinMissRate = 0.1;
constexpr float MinCriticalRate = 0.0001f;
constexpr float Spread = 0.1f;
constexpr float BlockedShare = 0.2f;

// Damage is measured against the target's power scale factor.
constexpr float LowDamageLimit = 15.0f;
constexpr float HighDamageLimit = 50.0f;
constexpr float DamagePerStamina = 150.0f;
constexpr float CriticalStaminaFactor = 1.2f;
constexpr float MinStaminaLoss = 0.001f;

// Adds in double, which holds every int exactly, so two large values do not overflow before the
// conversion.
int SaturatingSum(double a, double b)
{
    return TruncateToInt(a + b);
}

// The change is truncated before it is added: 0.05 of 15 is 0.75 and adds nothing. With a spread
// of a tenth at most, values from 0 to 9 stay as they are.
int WithSpread(int value, float spread)
{
    return SaturatingSum(value, TruncateToInt(spread * static_cast<float>(value)));
}

// The lower limits belong to the higher grade: 15 is already Default and 50 is HighDamage. A total
// of 60 against a factor of 2 counts as 30.
HitResultDetail GradeOf(float normalizedTotal)
{
    if (normalizedTotal < LowDamageLimit)
        return HitResultDetail::LowDamage;
    return normalizedTotal >= HighDamageLimit ? HitResultDetail::HighDamage : HitResultDetail::Default;
}

}  // namespace

/// What stays the same over both passes of a hit.
struct BattleActor::IncomingHit {
    // Refers to the parameter of ApplyHit, so later changes to that show here, while Element keeps
    // the value from before PreHit.
    const HitInfo& Info;
    HitElement Element;
    Vector3 Position;
    Ref<BattleActor> Source;
    // True when there is a source that cannot see this actor; it helps the dodge and rules out a
    // critical hit.
    bool IsBlind;
};

/// What chance has made of a hit in one pass.
struct BattleActor::HitRoll {
    bool IsMissed = false;
    bool IsBlocked = false;
    // LoseStamina goes by this flag, but the reported result is critical only if CriticalValue is
    // above 0.
    bool IsCritical = false;
    int Value = 0;
    int CriticalValue = 0;

    int Total() const { return SaturatingSum(Value, CriticalValue); }
};

HitResult BattleActor::ApplyHit(HitInfo hitInfo, Vector3 damagePosition, BattleActor* source)
{
    IncomingHit hit{hitInfo, hitInfo.HitElement, damagePosition, source, false};
    if (!AcceptsHit(hit.Element, hit.Source.Get()))
        return {};

    PreHit.Raise(*this, hitInfo, damagePosition, hit.Source.Get());
    hit.IsBlind = hit.Source && !hit.Source->Detection().CanSee(*this);

    // A hit that overflows the barrier is rolled anew, and meets the health with the share that was left of it.
    float share = 1.0f;
    int brokenBarrier = 0;
    // Runs twice at most, since an overflow needs brokenBarrier to be 0 and the first one sets it
    // to 1 or more.
    while (!IsDestroyed()) {
        const HitRoll roll = RollHit(hit);
        // Comes before the test for invulnerability, so a hit that does no harm is remembered too.
        // A dodged hit also keeps its value in the roll and is recorded.
        if (IsDamage(hit.Element) && roll.Total() >= 1)
            RecordHit(hit);

        const auto scope = StatsChanger();
        if (IsDamage(hit.Element) && Stats().IsInvulnerable()) {
            // Listeners still hear of the hit, with an empty result, while barrier, health and
            // stamina stay untouched.
            RaisePostHit({}, hit);
            break;
        }

        const int hitTotal = ReduceHit(hit, roll, share);
        // A hit equal to the barrier is no overflow: 30 against 30 is settled in one pass, and
        // TakeHit reports the break.
        const bool overflows = IsDamage(hit.Element) && brokenBarrier == 0 && _bp >= 1 && _bp < hitTotal;
        if (!overflows) {
            const HitResult result = TakeHit(hit, roll, hitTotal, brokenBarrier);
            RaisePostHit(result, hit);
            return result;
        }

        // A hit of 50 on a barrier of 30 leaves 20, a share of 0.4. If the second roll gives 50
        // again, 20 reach the health and the result shows 30 + 20 = 50.
        share = static_cast<float>(hitTotal - _bp) / static_cast<float>(hitTotal);
        brokenBarrier = _bp;
        // Must precede the new roll, because blocks and critical hits need an empty barrier. The
        // part that meets the health can therefore be either, though the first pass could not.
        SetBP(0);
    }
    return {};
}

bool BattleActor::AcceptsHit(HitElement element, const BattleActor* source) const
{
    if (!IsAlive())
        return false;
    // An actor may be alive with no health left. It then accepts hits from a player, and healing
    // while it is immortal.
    return _hp != 0 || IsPlayer(source) || (element == HitElement::RegenHP && Stats().IsImmortal());
}

// The order of the draws (dodge, critical, spread) is a part of what a seeded run repeats.
BattleActor::HitRoll BattleActor::RollHit(const IncomingHit& hit)
{
    HitRoll roll;
    // A disabled actor neither dodges nor blocks, and no number is drawn for its dodge.
    if (IsDamage(hit.Element) && !Stats().IsDisabled()) {
        roll.IsMissed = RollDodge(hit);
        roll.IsBlocked = !roll.IsMissed && BlocksHitFrom(hit.Position);
    }

    const bool mayBeCritical = !hit.IsBlind && !roll.IsMissed && !roll.IsBlocked && _bp == 0;
    // The draw stands last, so a hit that cannot be critical takes no number from the random
    // sequence.
    roll.IsCritical =
        hit.Info.CriticalHitRate > MinCriticalRate && mayBeCritical && Random::Value() < hit.Info.CriticalHitRate;
    roll.Value = hit.Info.HitValue;
    roll.CriticalValue = roll.IsCritical ? hit.Info.CriticalHitValue : 0;

    // Depends on the order of the enumerators: Raw and those after it keep their exact value. One
    // draw serves both parts, so at 0.05 a hit of 100 with a critical part of 50 becomes 105 and
    // 52.
    if (hit.Element < HitElement::Raw) {
        const float spread = Random::Range(-Spread, Spread);
        roll.Value = WithSpread(roll.Value, spread);
        roll.CriticalValue = WithSpread(roll.CriticalValue, spread);
    }
    return roll;
}

bool BattleActor::RollDodge(const IncomingHit& hit)
{
    const float dodgeRate = Stats().ActualDodgeRate() + (hit.IsBlind ? BlindDodgeBonus : 0.0f);
    // Speed alone cannot cause a dodge, since its bonus is added only after this test; an unseen
    // source's bonus can.
    if (dodgeRate <= 0.0f)
        return false;

    const float now = Time::Now();
    std::erase_if(_dodgedHitTimes, [now](float time) { return now - time > DodgeMemorySpan; });

    const float speedBonus = Stats().IsEvadedMovement()
                                 ? SpeedDodgeBonus * Clamp01(GetNavigator().ActualSpeed() - SpeedDodgeThreshold)
                                 : 0.0f;
    // A dodge rate of 0.2 against an unseen source gives 0.5; with no speed bonus, an accuracy of
    // 0 and one recent dodge, 0.4 remains.
    const float missRate =
        dodgeRate + speedBonus - hit.Info.Accuracy - RecentDodgePenalty * static_cast<float>(_dodgedHitTimes.size());
    const bool isMissed = missRate > MinMissRate && Random::Value() < missRate;
    if (isMissed)
        _dodgedHitTimes.push_back(now);
    return isMissed;
}

bool BattleActor::BlocksHitFrom(Vector3 damagePosition) const
{
    if (_bp != 0 || Stats().BlockRange == BlockRange::None || _isFatigued)
        return false;
    const library::Navigator& navigator = GetNavigator();
    const Vector3 towardsHit = Normalized(damagePosition - navigator.PositionCenter());
    // The place of the damage decides, not that of the source, so a blast from behind is judged as
    // coming from behind.
    return Dot(navigator.GetDirection(), towardsHit) > Stats().GetBlockDotThreshold();
}

void BattleActor::RecordHit(const IncomingHit& hit)
{
    _latestHit = {Time::Now(), hit.Position};
    // A hit without a source clears the former one, whereas the record of the latest player hit
    // stays until a player hits again.
    _latestHitDamageSource = hit.Source;
    if (IsPlayer(hit.Source.Get()))
        _latestHitByPlayer = _latestHit;
}

int BattleActor::ReduceHit(const IncomingHit& hit, const HitRoll& roll, float share) const
{
    const BattleActorStats& stats = Stats();
    // Rounding up keeps at least 1 of a positive blocked value: 3 gives 0.6 and so 1. The later
    // steps can still bring it to 0.
    int total = roll.IsBlocked ? CeilToInt(static_cast<float>(roll.Value) * BlockedShare) : roll.Total();
    total = TruncateToInt(static_cast<float>(total) * stats.GetHitMultiplier(hit.Element) * share);
    // Damage is rounded down and healing up: 5 at a rate of 1.5 makes 7 damage, but 8 health.
    if (IsDamage(hit.Element))
        return FloorToInt(static_cast<float>(total) * stats.ActualDamageReceivedMultiplier());
    if (hit.Element == HitElement::RegenHP)
        return CeilToInt(static_cast<float>(total) * stats.ActualRecoveryRate());
    return total;
}

HitResult BattleActor::TakeHit(const IncomingHit& hit, const HitRoll& roll, int hitTotal, int brokenBarrier)
{
    HitResult result{.Value = SaturatingSum(brokenBarrier, hitTotal),
                     .Element = hit.Element,
                     .IsCritical = roll.CriticalValue > 0,
                     .DisplayHit = hit.Info.DisplayHit};

    // As a double it can be negated and added to the current points without overflowing an int.
    const double amount = hitTotal;
    if (hit.Element == HitElement::RegenBP) {
        SetBP(SaturatingSum(_bp, amount));
    } else if (hit.Element == HitElement::RegenHP) {
        SetHP(SaturatingSum(_hp, amount));
    } else if (_bp >= 1) {
        // Deliberately also for a dodged hit.
        SetBP(SaturatingSum(_bp, -amount));
        // Reads the barrier after the change: 30 less 20 is damaged, 30 less 30 is broken.
        result.Barrier = _bp == 0 ? HitBarrier::BreakBarrier : HitBarrier::DamageBarrier;
    } else if (!roll.IsMissed) {
        SetHP(SaturatingSum(_hp, -amount));
    }
    // The second pass found no barrier and went to the health, so the break is noted here. It must
    // happen before the stamina test, which spares an actor whose barrier took part.
    if (brokenBarrier > 0)
        result.Barrier = HitBarrier::BreakBarrier;

    if (IsDamage(hit.Element) && !IsPlayer(this) && !roll.IsMissed && result.Barrier == HitBarrier::NoBarrier)
        result.InflictFatigue = LoseStamina(hit, roll);

    // A dodged hit counts as missed even if it has damaged the barrier, and its Value is kept.
    if (roll.IsMissed)
        result.Detail = HitResultDetail::Missed;
    else if (roll.IsBlocked)
        result.Detail = HitResultDetail::Blocked;
    else
        result.Detail = GradeOf(static_cast<float>(result.Value) / Stats().PSF);
    return result;
}

// Says whether the loss has made the actor fatigued.
bool BattleActor::LoseStamina(const IncomingHit& hit, const HitRoll& roll)
{
    const BattleActorStats& stats = Stats();
    const float reducedForceRate = hit.Info.ForceRate / stats.ActualToughnessRate();
    // Uses the rolled total, before block, resistances and share. With force and toughness at 1, a
    // total of 100 against a factor of 2 costs 100 / 2 / 150, about 0.33, or 0.4 if critical.
    float loss = static_cast<float>(roll.Total()) / stats.PSF * reducedForceRate / DamagePerStamina;
    if (roll.IsCritical)
        loss *= CriticalStaminaFactor;
    if (!(loss > MinStaminaLoss))  // NaN too: no force against no toughness
        return false;

    // Saved before SetSP, which can change the flag, so that only the step into fatigue is
    // reported and not a further hit during it.
    const bool wasFatigued = _isFatigued;
    SetSP(_sp - loss);
    const bool becameFatigued = _isFatigued && !wasFatigued;
    if (!_isFatigued)
        _latestStaminaRegenDelayTriggerTime = Time::Now();

    // The list is live, so its size is read again on each round. A loss of 0.4 delays every filled
    // slot by 0.8.
    for (std::size_t i = 0; i < stats.Actions().size(); ++i) {
        if (BattleActionSlot* slot = stats.Actions()[i].Get())
            slot->DelayCast(2.0f * loss);
    }
    return becameFatigued;
}

void BattleActor::RaisePostHit(const HitResult& hitResult, const IncomingHit& hit)
{
    PostHit.Raise(*this, hitResult, hit.Position, hit.Source.Get());
    Battle::Instance().NotifyCharacterPostHit(*this, hitResult, hit.Position, hit.Source.Get());
}

HitResult BattleActor::ApplyHit(int hitValue, int criticalHitValue, HitElement hitElement, float forceRate,
                                BattleActor* source, bool displayHit)
{
    // With a rate of 1 the critical part is as good as certain, unless a barrier, a dodge, a block
    // or an unseen source rules it out.
    const HitInfo hitInfo{.HitElement = hitElement,
                          .HitValue = hitValue,
                          .CriticalHitValue = criticalHitValue,
                          .CriticalHitRate = 1.0f,
                          .ForceRate = forceRate,
                          .DisplayHit = displayHit};
    const bool hasSource = source && !source->IsDestroyed();
    return ApplyHit(hitInfo, hasSource ? source->GetTransform().Position() : Vectors::Zero, source);
}

void BattleActor::ApplyHit(const HitInfo& hitInfo, BattleActor& target, Object* source,
                           const std::vector<EffectInfo>& attackEffects, Vector3 damagePosition,
                           Vector3 forcePositionDirectionVector)
{
    // An object that is no actor leaves the hit without a source, but the effects still receive it
    // as theirs.
    const Ref<BattleActor> sourceCharacter = dynamic_cast<BattleActor*>(source);
    bool hasResisted = false;
    const auto addEffects = [&](bool beforeHit, int damage) {
        // By index and by value, because a handler may change the list.
        for (std::size_t i = 0; i < attackEffects.size() && !target.IsDestroyed(); ++i) {
            const EffectInfo effectInfo = attackEffects[i];
            const Effect* effect = effectInfo.GetEffect();
            if (effect && effect->BeforeHit() == beforeHit &&
                !target.Effects().Add(effectInfo, source, damage, damagePosition, forcePositionDirectionVector))
                hasResisted = true;
        }
    };

    const auto scope = target.StatsChanger();
    // These effects are in place before the roll, so what they change in the target's stats counts
    // for this hit. No damage is known yet, hence the 0.
    addEffects(true, 0);
    const HitResult result =
        hitInfo.CanInflictHit() ? target.ApplyHit(hitInfo, damagePosition, sourceCharacter.Get()) : HitResult{};
    // Deliberately also after a hit that was refused, or that met an invulnerable target.
    if (!result.BlockedOrMissed())
        addEffects(false, result.Damage());
    // Raised once, however many effects were refused.
    if (hasResisted)
        target.EffectResisted.Raise(target, damagePosition, sourceCharacter.Get());
}

}  // namespace battle
