/*
 * Keeps a mark above one actor in step with a threat state and with a counter that overrides it.
 * SetState and SetModifierControl store their value and go through UpdateDisplay, which picks the
 * mark, drives the animator and enables or disables the component. Being enabled in turn switches
 * on the billboard and the following in OnLateFrame. The actor's StateChanged event hides the mark
 * at death.
 */
#include "battle/ui/ui_threat_meter.h"

#include "battle/battle_actor.h"
#include "battle/battle_host.h"
#include "battle/fx/battle_actor_fx.h"
#include "engine/data/type_builder.h"
#include "library/navigation/navigator.h"

namespace battle {

using namespace engine;

namespace {

constexpr int IDIsHidden = AnimationId("IsHidden");
constexpr int IDReplay = AnimationId("Replay");

}  // namespace

void UIThreatMeter::SetState(ThreatState state)
{
    // Under a positive counter the new state is merely stored; it comes to light when the counter
    // returns to 0.
    if (std::exchange(_state, state) != state && _modifierControl == 0)
        UpdateDisplay();
}

void UIThreatMeter::SetModifierControl(int count)
{
    const int old = std::exchange(_modifierControl, count);
    // Steps such as 1 to 2 change nothing on screen. A drop to 0 over a stored Targeting state is
    // skipped too: the exclamation mark is already up, and a refresh would replay its animation.
    if ((old == 0 && count > 0) || (old > 0 && count == 0 && _state != ThreatState::Targeting))
        UpdateDisplay();
}

void UIThreatMeter::SetCharacter(BattleActor* battleActor)
{
    if (battleActor == _battleActor.Get())
        return;
    // The old subscription must go before the reference is overwritten. Null is a valid argument
    // and leaves the meter unsubscribed, as OnDestroy needs.
    if (_battleActor)
        _battleActor->StateChanged.Remove(*this, &UIThreatMeter::BattleActorStateChanged);
    _battleActor = battleActor;
    if (battleActor)
        battleActor->StateChanged.Add(*this, &UIThreatMeter::BattleActorStateChanged);
}

void UIThreatMeter::Describe(TypeBuilder<UIThreatMeter>& type)
{
    type.Field("_animator", &UIThreatMeter::_animator).Required();
    type.Field("_questionMark", &UIThreatMeter::_questionMark).Required();
    type.Field("_exclamationMark", &UIThreatMeter::_exclamationMark).Required();
}

void UIThreatMeter::OnCreate()
{
    _billboard = _animator->RequireComponent<library::Billboard>();
    _billboard->SetEnabled(false);
    if (const BattleHost* host = BattleHost::Current())
        GetTransform().SetParent(host->WorldSpaceUIParent());
    SetEnabled(false);
}

void UIThreatMeter::OnLateFrame()
{
    constexpr float Clearance = 0.4f;
    if (!_battleActor)
        return;
    const BattleActorFX* fx = _battleActor->GetBattleActorFX();
    // The offset is from the actor's centre: a UIHeight of 1.5 puts the mark 1.9 above it, and an
    // actor without fx gets 0.4.
    const float height = (fx ? fx->UIHeight() : 0.0f) + Clearance;
    GetTransform().SetLocalPosition(_battleActor->GetNavigator().PositionCenter() + Vectors::Up * height);
}

void UIThreatMeter::OnDisable()
{
    if (_billboard)
        _billboard->SetEnabled(false);
}

void UIThreatMeter::BattleActorStateChanged(BattleActor& sender)
{
    if (!sender.IsAlive()) {
        SetState(ThreatState::Safe);
        SetEnabled(false);
    } else if (_state != ThreatState::Safe) {
        SetEnabled(true);
    }
}

void UIThreatMeter::UpdateDisplay()
{
    // Death clears the state before the look is chosen, but a positive counter still gives
    // Targeting.
    if (_battleActor && !_battleActor->IsAlive())
        _state = ThreatState::Safe;

    const ThreatState look = _modifierControl > 0 ? ThreatState::Targeting : _state;
    const bool isShown = look != ThreatState::Safe;
    // When hiding, both marks are left as they were, so that the last one stays in place while the
    // animator hides it.
    if (isShown) {
        _questionMark->SetActive(look == ThreatState::Alerted);
        _exclamationMark->SetActive(look == ThreatState::Targeting);
    }
    if (GetObject().IsActiveSelf() || look == ThreatState::Alerted) {
        _animator->SetBool(IDIsHidden, !isShown);
        if (isShown)
            _animator->SetTrigger(IDReplay);
    }
    SetEnabled(isShown);
}

}  // namespace battle
