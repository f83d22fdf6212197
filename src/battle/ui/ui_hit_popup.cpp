/*
 * Shows the result of a hit as a short text above its target. The static Display picks a prefab,
 * spawns a popup from it and lets DisplayHelper place, word and animate it; the other Display only
 * places a popup and plays a given animation. Popups share one Stacks per engine, which spreads
 * quick successive numbers on one actor over several heights and draws later popups over earlier
 * ones. OnUnspawn clears an actor's entry there.
 */
#include "battle/ui/ui_hit_popup.h"

#include "battle/battle_actor.h"
#include "battle/battle_host.h"
#include "battle/battle_resources.h"
#include "battle/fx/battle_actor_fx.h"
#include "engine/core/per_engine.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/math/random.h"
#include "library/extenders/number_extenders.h"
#include "library/navigation/navigator.h"

namespace battle {

using namespace engine;

namespace {

// Each entry describes only the newest numbered popup of an actor. Its time also serves to
// recognise that popup when it unspawns.
struct Stacks {
    struct Top {
        int Slot = 0;
        float Time = 0.0f;
    };

    std::unordered_map<int, Top> CurrentlyActivePopups;  // by the actor's instance id
    int NextSortingOrder = UIHitPopup::SortingOrderBase;
};

struct Look {
    std::string_view Text;
    float FontSize;
    int State;
};

// The first match wins: healing comes before a miss, and a critical hit on a target that is not
// hostile to the player still gets the red prefab.
Ref<UIHitPopup> OriginalFor(const BattleActor& target, const HitResult& hit)
{
    const BattleResources& resources = BattleResources::Instance();
    if (hit.Regen() > 0)
        return resources.HitPopupGreenPrefab();
    if (hit.Detail == HitResultDetail::Missed)
        return resources.HitPopupBluePrefab();
    if (!target.IsHostileToPlayer())
        return resources.HitPopupRedPrefab();
    return hit.IsCritical ? resources.HitPopupCriticalHitPrefab() : resources.HitPopupPrefab();
}

// The text is only a view, so DisplayHelper hands it on at once and does not keep the Look.
Look LookOf(const HitResult& hit)
{
    using library::Int32Extender::ToStringNoAlloc;
    if (hit.Detail == HitResultDetail::EffectResisted)
        return {"Resisted", 40.0f, UIHitPopup::IDSoft};
    if (hit.Regen() > 0)
        return {ToStringNoAlloc(hit.Regen()), 45.0f, UIHitPopup::IDRegen};

    const std::string_view damage = ToStringNoAlloc(hit.Damage());
    switch (hit.Detail) {
    case HitResultDetail::Missed: return {"Miss", 45.0f, UIHitPopup::IDSoft};
    case HitResultDetail::Blocked: return {damage, 38.0f, UIHitPopup::IDBlock};
    case HitResultDetail::HighDamage: return {damage, hit.IsCritical ? 60.0f : 55.0f, UIHitPopup::IDDamage};
    case HitResultDetail::LowDamage: return {damage, hit.IsCritical ? 42.0f : 38.0f, UIHitPopup::IDDamage};
    default: return {damage, hit.IsCritical ? 50.0f : 45.0f, UIHitPopup::IDDamage};
    }
}

}  // namespace

UIHitPopup& UIHitPopup::Display(const BattleActor& target, Vector3 direction, const HitResult& hitResult)
{
    auto& popup = static_cast<UIHitPopup&>(OriginalFor(target, hitResult)->Spawn());
    popup.DisplayHelper(target, direction, hitResult);
    return popup;
}

void UIHitPopup::Display(const BattleActor& target, int animationHash, float animationSpeed)
{
    TakeSortingOrder();
    GetTransform().SetPosition(Lifted(target, BasePosition(target)));
    SetShown(true);
    _animator->SetSpeed(animationSpeed);
    _animator->Play(animationHash);
}

void UIHitPopup::Describe(TypeBuilder<UIHitPopup>& type)
{
    type.Field("_text", &UIHitPopup::_text).Required();
    type.Field("_canvas", &UIHitPopup::_canvas).Required();
    type.Field("_animator", &UIHitPopup::_animator).Required();
    type.Method("Unspawn", &UIHitPopup::Unspawn);
}

void UIHitPopup::OnCreate()
{
    _canvasGroup = _canvas->RequireComponent<CanvasGroup>();
    _billboard = _canvas->RequireComponent<library::Billboard>();
    if (const BattleHost* host = BattleHost::Current())
        GetTransform().SetParent(host->WorldSpaceUIParent());
}

void UIHitPopup::OnUnspawn()
{
    SetShown(false);

    auto& stacks = PerEngine<Stacks>();
    const auto top = stacks.CurrentlyActivePopups.find(_targetID);
    // Only the popup that took the latest slot may erase the entry. If popups started at 1.0 and
    // 1.3 on one actor, the first to end finds 1.3 and leaves the entry to the second.
    if (top == stacks.CurrentlyActivePopups.end() || !Approximately(top->second.Time, _startTime))
        return;
    stacks.CurrentlyActivePopups.erase(top);
    _targetID = 0;
    _startTime = -Infinity;
    // The order can start over only once no actor has an entry; until then it keeps rising.
    if (stacks.CurrentlyActivePopups.empty())
        stacks.NextSortingOrder = SortingOrderBase;
}

void UIHitPopup::DisplayHelper(const BattleActor& target, Vector3 direction, const HitResult& hitResult)
{
    constexpr float SlotHeight = 0.5f;
    TakeSortingOrder();
    Vector3 position = BasePosition(target);
    // Only numbers take a slot, so a miss or a resisted effect without damage or healing does not
    // push later ones along. Slot 2 lies one unit below slot 0.
    if (hitResult.Damage() > 0 || hitResult.Regen() > 0)
        position -= Vectors::Up * (SlotHeight * static_cast<float>(TakeStackSlot(target)));
    if (hitResult.Damage() > 0)
        position += Vectors::Right * Random::Range(-0.5f, 0.5f);
    GetTransform().SetPosition(Lifted(target, position));

    // The direction is turned by up to 10 degrees either way about the vertical, and the popup
    // then faces against it.
    const Vector3 turned = FromEuler(0.0f, Random::Range(-10.0f, 10.0f), 0.0f) * direction;
    GetTransform().LookAt(GetTransform().Position() - turned);

    const Look look = LookOf(hitResult);
    SetText(look.Text);
    SetFontSize(look.FontSize);
    SetShown(true);
    _animator->Play(look.State);
}

void UIHitPopup::TakeSortingOrder()
{
    SetSortingOrder(PerEngine<Stacks>().NextSortingOrder++);
}

Vector3 UIHitPopup::BasePosition(const BattleActor& target)
{
    const BattleActorFX* fx = target.GetBattleActorFX();
    // Half the height is added to the actor's centre position; without an FX the centre itself is
    // used.
    return target.GetNavigator().PositionCenter() + Vectors::Up * ((fx ? fx->Height() : 0.0f) * 0.5f);
}

Vector3 UIHitPopup::Lifted(const BattleActor& target, Vector3 position)
{
    constexpr float EnemyLift = 0.6f;
    return target.IsHostileToPlayer() ? position + Vectors::Up * EnemyLift : position;
}

int UIHitPopup::TakeStackSlot(const BattleActor& target)
{
    constexpr int SlotCount = 6;
    constexpr float StackingTime = 0.5f;

    _targetID = target.InstanceId();
    _startTime = Time::Now();
    const auto [entry, isFirst] = PerEngine<Stacks>().CurrentlyActivePopups.try_emplace(_targetID);
    Stacks::Top& top = entry->second;
    // Time is measured from the previous number, not from the first: hits at 0.0, 0.3 and 0.6 get
    // slots 0, 1 and 2, though the last is more than StackingTime after the first. After slot 5
    // comes 0 again, and so it does after a pause of 0.5 seconds or more. The old time is read
    // before the assignment replaces it.
    top = {!isFirst && _startTime - top.Time < StackingTime ? (top.Slot + 1) % SlotCount : 0, _startTime};
    return top.Slot;
}

void UIHitPopup::SetShown(bool shown)
{
    _animator->SetEnabled(shown);
    _billboard->SetEnabled(shown);
    // Showing leaves the alpha as it is; only hiding sets it.
    if (!shown)
        _canvasGroup->SetAlpha(0.0f);
}

}  // namespace battle
