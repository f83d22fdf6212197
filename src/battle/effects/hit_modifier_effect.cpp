/*
 * Arms an actor so that its coming hit is changed and its outcome answered. Each application
 * raises two counters for the actor and registers one handler before the hit and one after it. A
 * raised handler first takes its count through UseUp and removes its own registration, and only
 * then tests the shared conditions in Triggers. The handler before the hit rewrites the numbers
 * and adds the early effects; the one after it adds effects with the damage dealt and starts the
 * attacker's cooldown.
 */
#include "battle/effects/hit_modifier_effect.h"

#include "battle/battle_actor.h"
#include "battle/battle_actor_effects.h"
#include "battle/effects/effect_list.h"
#include "battle/hits/hit_info.h"
#include "battle/ui/ui_hit_popup.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/math/random.h"
#include "library/navigation/navigator.h"

#include <algorithm>

namespace battle {

using namespace engine;

namespace {

// Keeps the seeds of neighbouring frames apart: handling 5 seeds 2005 in frame 2 and 3005 in frame
// 3.
constexpr std::int64_t SeedsPerFrame = 1000;

// Cuts the scaled value to a whole number before adding, and never goes below 0. A value of 15
// with mult 0.5 and add 3 gives 7.5, then 7, then 10; with add -10 it gives 0. The sum is formed
// in double, so it cannot overflow an int.
int Modified(int value, float mult, int add)
{
    const double product = TruncateToInt(static_cast<float>(value) * mult);
    return std::max(TruncateToInt(product + add), 0);
}

}  // namespace

void HitModifierEffect::Describe(TypeBuilder<HitModifierEffect>& type)
{
    type.Base<GenericEffect>();
    type.Field("_cooldown", &HitModifierEffect::_cooldown);
    type.Field("_triggerRate", &HitModifierEffect::_triggerRate);
    type.Field("_requireHPRange", &HitModifierEffect::_requireHPRange);
    type.Field("_requireFrontAttack", &HitModifierEffect::_requireFrontAttack);
    type.Field("_requireBackAttack", &HitModifierEffect::_requireBackAttack);
    type.Field("_requireKill", &HitModifierEffect::_requireKill);
    type.Field("_requireCritical", &HitModifierEffect::_requireCritical);
    type.Field("_requireTargetFatigue", &HitModifierEffect::_requireTargetFatigue);
    type.Field("_ignoreBoss", &HitModifierEffect::_ignoreBoss);
    type.Field("_requiredEffectTags", &HitModifierEffect::_requiredEffectTags);
    type.Field("_forbiddenEffectTags", &HitModifierEffect::_forbiddenEffectTags);
    type.Field("_modifierHitValueAdd", &HitModifierEffect::_modifierHitValueAdd);
    type.Field("_modifierHitValueMult", &HitModifierEffect::_modifierHitValueMult);
    type.Field("_modifierCriticalHitValueAdd", &HitModifierEffect::_modifierCriticalHitValueAdd);
    type.Field("_modifierCriticalHitValueMult", &HitModifierEffect::_modifierCriticalHitValueMult);
    type.Field("_modifierCriticalRateAdd", &HitModifierEffect::_modifierCriticalRateAdd);
    type.Field("_useHitElement", &HitModifierEffect::_useHitElement);
    type.Field("_modifierHitElement", &HitModifierEffect::_modifierHitElement);
    type.Field("_sourceEffects", &HitModifierEffect::_sourceEffects);
    type.Field("_targetEffects", &HitModifierEffect::_targetEffects);
    type.Field("_removedEffectTags", &HitModifierEffect::_removedEffectTags);
    type.Field("_displayDefaultPopup", &HitModifierEffect::_displayDefaultPopup);
    type.Field("_customPopup", &HitModifierEffect::_customPopup);
    type.Field("_customPopupText", &HitModifierEffect::_customPopupText);
    type.Field("_customPopupFontSize", &HitModifierEffect::_customPopupFontSize);
    type.Field("_cameraShakeFX", &HitModifierEffect::_cameraShakeFX);
}

EffectState* HitModifierEffect::OnApplyEffect(BattleActor& target, BattleActor*, EffectState*, float, Vector3, Vector3,
                                              bool)
{
    // Entries whose actor is gone have no event left to clear them, so they are swept here, before
    // the search takes its iterator.
    std::erase_if(_armed, [](const Armed& armed) { return !armed.Actor; });
    auto armed = std::ranges::find(_armed, Ref(target), &Armed::Actor);
    if (armed == _armed.end()) {
        // Inserting can move the vector's storage, so the iterator is taken anew. StateChanged is
        // registered once for each entry, unlike the two hit handlers, which are registered once
        // for each application.
        armed = _armed.insert(armed, {target});
        target.StateChanged.Add(*this, &HitModifierEffect::TargetStateChanged);
    }

    // The counters and the registrations rise together; two applications in a row leave 2 of each.
    ++armed->PreHits;
    ++armed->PostHits;
    target.PreHit.Add(*this, &HitModifierEffect::PreHit);
    target.PostHit.Add(*this, &HitModifierEffect::PostHit);
    return nullptr;
}

// False when a hit inside the one being raised has used the handling already.
bool HitModifierEffect::UseUp(BattleActor& actor, int Armed::*handlings)
{
    const auto armed = std::ranges::find(_armed, Ref(actor), &Armed::Actor);
    if (armed == _armed.end() || (*armed).*handlings == 0)
        return false;

    // Taken off before the caller acts, so a hit raised by its effects finds the handling already
    // used.
    --((*armed).*handlings);
    // An entry with PreHits at 0 and PostHits at 1 must stay, as it still waits for the outcome.
    // Disarm erases the entry, so the iterator must not be used after it.
    if (armed->PreHits == 0 && armed->PostHits == 0)
        Disarm(actor);
    return true;
}

// Drops the entry and every registration on the actor at once. The handler that used the last
// count still calls Remove afterwards and then finds nothing left to remove.
void HitModifierEffect::Disarm(BattleActor& actor)
{
    std::erase_if(_armed, [&actor](const Armed& armed) { return armed.Actor == &actor; });
    actor.PreHit.RemoveAll(*this);
    actor.PostHit.RemoveAll(*this);
    actor.StateChanged.RemoveAll(*this);
}

// An actor that enters Spawning loses the handlings still waiting on it, so none carries over to
// its next hits.
void HitModifierEffect::TargetStateChanged(BattleActor& sender)
{
    if (sender.State() == BattleActorState::Spawning)
        Disarm(sender);
}

void HitModifierEffect::PreHit(BattleActor& sender, HitInfo& hitInfo, Vector3 damagePosition, BattleActor* source)
{
    if (!UseUp(sender, &Armed::PreHits))
        return;
    sender.PreHit.Remove(*this, &HitModifierEffect::PreHit);
    // Counted before the conditions are tested, so a refused handling also moves the number on.
    // That keeps it in step with _postHitCount, on which the shared random draw depends.
    const std::int64_t handling = _preHitCount++;
    // Whether the hit kills is not known yet, so with _requireKill everything is left to PostHit.
    if (_requireKill || !Triggers(sender, damagePosition, source, handling))
        return;

    Rewrite(hitInfo);
    // Removal comes before the additions; the other way round it could take away effects that this
    // hit has just added.
    sender.Effects().RemoveAllStack(_removedEffectTags.Mask());
    AddEffects(_targetEffects, sender, source, EffectTiming::BeforeHit, 0, damagePosition);
    // The attacker is both receiver and applier here. The damage is passed as 0 because the hit
    // has not landed.
    AddEffects(_sourceEffects, source, source, EffectTiming::BeforeHit, 0, damagePosition);
    _cameraShakeFX.Play();
    hitInfo.DisplayHit = _displayDefaultPopup;
    if (_customPopup)
        DisplayCustomPopup(sender);
}

void HitModifierEffect::DisplayCustomPopup(const BattleActor& target) const
{
    auto& popup = static_cast<UIHitPopup&>(_customPopup->Spawn());
    popup.SetText(_customPopupText);
    popup.SetFontSize(static_cast<float>(_customPopupFontSize));
    popup.Display(target, UIHitPopup::IDBlock, 1.0f);
    // Read after Display, so the offset builds on the order that the popup has by then.
    popup.SetSortingOrder(popup.SortingOrder() + 2);
}

void HitModifierEffect::PostHit(BattleActor& sender, const HitResult& hitResult, Vector3 damagePosition,
                                BattleActor* source)
{
    if (!UseUp(sender, &Armed::PostHits))
        return;
    sender.PostHit.Remove(*this, &HitModifierEffect::PostHit);
    const std::int64_t handling = _postHitCount++;
    // An immortal actor never counts as killed, even with no HP left.
    if (_requireKill && (sender.HP() > 0 || sender.Stats().IsImmortal()))
        return;
    // The critical result exists only now, so this is the one place that tests it.
    if ((_requireCritical && !hitResult.IsCritical) || !Triggers(sender, damagePosition, source, handling))
        return;

    AddEffects(_targetEffects, sender, source, EffectTiming::AfterHit, hitResult.Damage(), damagePosition);
    AddEffects(_sourceEffects, source, source, EffectTiming::AfterHit, hitResult.Damage(), damagePosition);
    // Starting the cooldown before the hit would make the same hit fail Triggers here. A hit
    // without an attacker starts none.
    if (_cooldown > 0.0f && source)
        _lastestTriggerTime[source->InstanceId()] = Time::Now();
}

// Conditions shared by both handlers. The chance is drawn only after the cooldown, HP, side,
// fatigue and tag tests have passed, so a hit refused by those does not reseed the generator.
bool HitModifierEffect::Triggers(const BattleActor& target, Vector3 damagePosition, const BattleActor* source,
                                 std::int64_t handling) const
{
    if (IsCoolingDown(source) || !IsInHPRange(target) || !ComesFromRequiredSide(target, damagePosition))
        return false;
    if (_requireTargetFatigue && !target.IsFatigued())
        return false;
    const std::uint32_t tags = target.Effects().GetTagMask();
    if (!_requiredEffectTags.Match(tags, true) || _forbiddenEffectTags.Match(tags, false))
        return false;
    return WinsChance(handling) && !(_ignoreBoss && target.Stats().Rank == GameCharacterRank::Boss);
}

bool HitModifierEffect::IsCoolingDown(const BattleActor* source) const
{
    if (!source)
        return false;
    const auto latest = _lastestTriggerTime.find(source->InstanceId());
    // With a cooldown of 2 and a trigger at 10, the attacker is held back at 11.9 and free again
    // at 12.
    return latest != _lastestTriggerTime.end() && Time::Now() - latest->second < _cooldown;
}

bool HitModifierEffect::IsInHPRange(const BattleActor& target) const
{
    // The full default range passes without looking at the HP.
    if (Approximately(_requireHPRange, Vector2(0.0f, 1.0f)))
        return true;
    // With a maximum of 300, the range 0.25 to 0.5 accepts 75 to 150 HP.
    const Vector2 range = _requireHPRange * static_cast<float>(target.Stats().ActualMaxHP());
    return RoundToInt(range.x) <= target.HP() && target.HP() <= RoundToInt(range.y);
}

bool HitModifierEffect::ComesFromRequiredSide(const BattleActor& target, Vector3 damagePosition) const
{
    const library::Navigator& navigator = target.GetNavigator();
    // Positive when the damage lies on the side the target faces, negative when behind it. Exactly
    // 0 fulfils neither requirement.
    const float ahead = Dot(damagePosition - navigator.PositionCenter(), navigator.GetDirection());
    // If both sides are required, the front test alone decides.
    return _requireFrontAttack ? ahead > 0.0f : !_requireBackAttack || ahead < 0.0f;
}

bool HitModifierEffect::WinsChance(std::int64_t handling) const
{
    // Rates at or beyond either end are decided without touching the shared generator.
    if (_triggerRate >= 1.0f || _triggerRate <= 0.0f)
        return _triggerRate >= 1.0f;
    // Deliberately reseeds the shared generator: both handlings of one hit then draw the same value.
    Random::Seed(Time::FrameCount() * SeedsPerFrame + handling);
    return Random::Value() <= _triggerRate;
}

void HitModifierEffect::Rewrite(HitInfo& hitInfo) const
{
    hitInfo.HitValue = Modified(hitInfo.HitValue, _modifierHitValueMult, _modifierHitValueAdd);
    hitInfo.CriticalHitValue =
        Modified(hitInfo.CriticalHitValue, _modifierCriticalHitValueMult, _modifierCriticalHitValueAdd);
    // Limited only from below; a rate above 1 is passed on as it is.
    hitInfo.CriticalHitRate = std::max(hitInfo.CriticalHitRate + _modifierCriticalRateAdd, 0.0f);
    if (_useHitElement)
        hitInfo.HitElement = _modifierHitElement;
}

}  // namespace battle
