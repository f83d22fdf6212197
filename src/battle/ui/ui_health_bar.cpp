/*
 * Keeps a bar's health, trailing health and stamina in step with the actor it is bound to.
 * SetBattleActor subscribes to the actor's events; their handlers set the health edge at once and
 * lay out the stamina, and OnLateFrame eases the trailing bar and the segments towards their
 * targets. The anchors themselves hold what is shown, so a change is found by comparing against
 * them. The alpha of the canvas group decides whether the bar is seen: a changed health ratio
 * raises it, while full health, death, Restart and a new binding lower it.
 */
#include "battle/ui/ui_health_bar.h"

#include "battle/battle_actor.h"
#include "engine/core/error.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"

#include <algorithm>

namespace battle {

using namespace engine;

namespace {

// In seconds.
constexpr float DeathFadeDuration = 0.1f;
constexpr float HealthFadeDelay = 0.2f;
constexpr float HealthSmoothTime = 0.1f;
constexpr float StaminaSmoothTime = 0.05f;
// As shares of the bar's width.
constexpr float HealthSnapDistance = 0.01f;
constexpr float StaminaSnapDistance = 0.001f;

constexpr int PlayerOrder = 4;
constexpr int SelectedOrder = 2;
constexpr int WoundedOrder = 1;

// Moves only the x of the right anchor, and writes nothing when it is already there.
void SetRightEdge(RectTransform& bar, float share)
{
    if (bar.AnchorMax().x != share)
        bar.SetAnchorMax({share, bar.AnchorMax().y});
}

float Share(int part, int whole)
{
    // Both are made floats first, since dividing the integers would turn 40 of 100 into 0.
    return static_cast<float>(part) / static_cast<float>(whole);
}

// The copy shares the original's parent, so its anchors are shares of the same area. It is
// switched on explicitly because the original may already be hidden.
RectTransform& CopyAcross(const RectTransform& original, float left, float right)
{
    RectTransform& copy = Instantiate(original, original.GetTransform().Parent());
    copy.SetAnchors({left, 0.0f}, {right, 1.0f});
    copy.GetObject().SetActive(true);
    return copy;
}

void DestroyCopy(const Ref<RectTransform>& copy)
{
    if (copy)
        Destroy(copy->GetObject());
}

}  // namespace

void UIHealthBar::Describe(TypeBuilder<UIHealthBar>& type)
{
    type.Field("_noFatigueColor", &UIHealthBar::_noFatigueColor);
    type.Field("_highFatigueColor1", &UIHealthBar::_highFatigueColor1);
    type.Field("_highFatigueColor2", &UIHealthBar::_highFatigueColor2);
    type.Field("_canvas", &UIHealthBar::_canvas).Required();
    type.Field("_healthImage", &UIHealthBar::_healthImage);
    type.Field("_healthFade", &UIHealthBar::_healthFade);
    type.Field("_healthValueText", &UIHealthBar::_healthValueText);
    type.Field("_nameText", &UIHealthBar::_nameText);
    type.Field("_staminaFill", &UIHealthBar::_staminaFill);
    type.Field("_staminaSeparator", &UIHealthBar::_staminaSeparator);
}

BattleActor* UIHealthBar::GetBattleActor() const
{
    return _battleActor.Get();
}

bool UIHealthBar::IsBoundTo(const BattleActor* battleActor) const
{
    // Asking IsSet rather than Get for none lets SetBattleActor(nullptr) still go through, and so
    // clear the reference and disable the bar, after the actor has been destroyed.
    return battleActor ? battleActor == _battleActor.Get() : !_battleActor.IsSet();
}

void UIHealthBar::SetBattleActor(BattleActor* battleActor)
{
    if (IsBoundTo(battleActor))
        return;

    // The old actor's handlers have to go before the reference is replaced, or it would keep
    // calling a bar that now shows another. A destroyed actor is skipped.
    if (_battleActor) {
        _battleActor->StatsChanged.Remove(*this, &UIHealthBar::BattleActorStatsChanged);
        _battleActor->StateChanged.Remove(*this, &UIHealthBar::BattleActorStateChanged);
        _battleActor->Unspawned.Remove(*this, &UIHealthBar::BattleActorUnspawned);
    }
    _battleActor = battleActor;
    if (_nameText)
        _nameText->SetText(battleActor ? battleActor->Name() : std::string());
    if (battleActor) {
        battleActor->StatsChanged.Add(*this, &UIHealthBar::BattleActorStatsChanged);
        battleActor->StateChanged.Add(*this, &UIHealthBar::BattleActorStateChanged);
        battleActor->Unspawned.Add(*this, &UIHealthBar::BattleActorUnspawned);
        // No event tells a newly bound bar the current state, so the handlers' work is done by
        // hand here.
        UpdateDisplay();
        UpdateValue();
        BattleActorStateChanged(*battleActor);
    }
    SetEnabled(battleActor != nullptr);
    // Comes last because UpdateDisplay may just have raised the alpha through SetHealth.
    if (_canvas)
        Group().SetAlpha(0.0f);
}

Vector2 UIHealthBar::SizeDelta() const
{
    return _canvas->RequireComponent<RectTransform>().SizeDelta();
}

void UIHealthBar::SetSizeDelta(Vector2 size)
{
    _canvas->RequireComponent<RectTransform>().SetSizeDelta(size);
}

void UIHealthBar::SetIsSelected(bool isSelected)
{
    _isSelected = isSelected;
    // The player's bar deliberately gets its own order back only at the next change of stats.
    _canvas->SetSortingOrder(SortingOrder());
}

// Needs a bound actor, whose health and stamina it reads. Targets are written straight to the
// anchors and the velocities are zeroed, so the next OnLateFrame finds nothing to ease.
void UIHealthBar::Restart()
{
    if (_healthImage) {
        SetHealth();
        SettleHealthFade();
        SetStamina();
    }
    for (int i = 0; StaminaSegment & segment : _staminaSegments) {
        const float end = SegmentEnd(i++);
        segment.Velocity = 0.0f;
        if (segment.Rect)
            SetRightEdge(*segment.Rect, end);
    }
    UpdateValue();
    // A fade left over from the actor's last death would otherwise go on driving the alpha of the
    // restarted bar.
    _deathFade.Kill();
    Group().SetAlpha(0.0f);
}

void UIHealthBar::OnCreate()
{
    if (_healthImage && !_healthFade)
        Fail("The health bar {} has a _healthImage, and so needs a _healthFade", GetObject().Path());

    // A bar that was bound while inactive already shows its actor's health.
    if (_healthImage && !_battleActor)
        SetRightEdge(HealthFill(), 1.0f);
    if (_healthFade && !_battleActor)
        SetRightEdge(*_healthFade, 1.0f);
    if (_staminaSeparator)
        _staminaSeparator->GetObject().SetActive(false);
}

void UIHealthBar::OnLateFrame()
{
    if (!_battleActor)
        return;
    UpdateHealth();
    UpdateStamina();
}

void UIHealthBar::OnDestroy()
{
    // Takes the handlers off the actor, which may outlive the bar. The call is virtual, so a
    // derived bar's override runs as well.
    SetBattleActor(nullptr);
}

void UIHealthBar::BattleActorStatsChanged(BattleActor& sender)
{
    if (sender.State() == BattleActorState::Spawning || !IsBoundTo(&sender))
        return;
    UpdateDisplay();
    UpdateValue();
}

void UIHealthBar::BattleActorStateChanged(BattleActor& sender)
{
    // A bar that is already unseen needs no fade, which also keeps a further state change of a
    // dead actor from starting one after the first has ended.
    if (sender.HP() == 0 && Group().Alpha() != 0.0f)
        _deathFade = Tweens::Fade(Group(), 0.0f, DeathFadeDuration);
}

void UIHealthBar::BattleActorUnspawned(BattleActor& /*sender*/)
{
    GetObject().SetActive(false);
}

CanvasGroup& UIHealthBar::Group() const
{
    return _canvas->RequireComponent<CanvasGroup>();
}

RectTransform& UIHealthBar::HealthFill() const
{
    return _healthImage->RequireComponent<RectTransform>();
}

float UIHealthBar::HealthRatio() const
{
    return Share(_battleActor->HP(), _battleActor->Stats().ActualMaxHP());
}

int UIHealthBar::SortingOrder() const
{
    if (_isSelected)
        return SelectedOrder;
    // At 40 of 100 health the bar gets WoundedOrder, at exactly 50 it gets 0. Selection is tested
    // first and so wins over wounds.
    return _battleActor && HealthRatio() < 0.5f ? WoundedOrder : 0;
}

void UIHealthBar::UpdateDisplay()
{
    // The stamina is laid out below this test too, so a bar without a health image gets no
    // segments or separators.
    if (!_healthImage)
        return;
    // Hiding comes first, so a heal back to full deliberately shows until the next change of stats.
    if (_battleActor->HP() >= _battleActor->Stats().ActualMaxHP())
        Group().SetAlpha(0.0f);
    SetHealth();
    SetStamina();
}

void UIHealthBar::UpdateValue()
{
    const int hp = _battleActor->HP();
    // The division drops the remainder: 9999 is written in full, 10000 becomes 10K and 12999
    // becomes 12K.
    if (_healthValueText)
        _healthValueText->SetText(hp > 9999 ? fmt::format("{}K", hp / 1000) : std::to_string(hp));
    _canvas->SetSortingOrder(_battleActor->Stats().Team == BattleActorTeam::Player ? PlayerOrder : SortingOrder());
}

void UIHealthBar::SetHealth()
{
    RectTransform& fill = HealthFill();
    const float ratio = HealthRatio();
    // The anchor still holds the last ratio shown, so a change of other stats neither reveals the
    // bar nor starts the trailing one.
    if (fill.AnchorMax().x == ratio)
        return;
    Group().SetAlpha(1.0f);
    SetRightEdge(fill, ratio);
    // Only a resting bar gets a start time. After a hit at 10.0 the trail starts at 10.2, and a
    // second hit at 10.1 does not put that off.
    if (_hpFadeStartTime == Infinity)
        _hpFadeStartTime = Time::Now() + HealthFadeDelay;
}

void UIHealthBar::UpdateHealth()
{
    // The start time is infinite while the trail rests, and also for a bar without a health image,
    // because only SetHealth makes it finite. This return therefore also guards the parts read
    // below.
    if (Time::Now() <= _hpFadeStartTime)
        return;
    // Read anew each frame, so health lost during the catch-up moves the goal without a restart.
    const float target = HealthFill().AnchorMax().x;
    const float edge = SmoothDamp(_healthFade->AnchorMax().x, target, _smoothHealthFadeVelocity, HealthSmoothTime,
                                  Infinity, Time::Delta());
    // The easing slows down near its goal, so the last hundredth is jumped: an edge at 0.705
    // settles on a target of 0.7.
    if (std::abs(edge - target) < HealthSnapDistance)
        SettleHealthFade();
    else
        SetRightEdge(*_healthFade, edge);
}

void UIHealthBar::SettleHealthFade()
{
    _healthFade->SetAnchorMax(HealthFill().AnchorMax());
    _smoothHealthFadeVelocity = 0.0f;
    _hpFadeStartTime = Infinity;
}

void UIHealthBar::SetStamina()
{
    // A part of a point gets a whole segment: a maximum of 2.5 gives 3 segments and 2 separators.
    // A negative maximum counts as none.
    const int points = std::max(CeilToInt(_battleActor->Stats().ActualMaxSP()), 0);
    if (_staminaSeparator)
        LayOutSeparators(std::max(points - 1, 0));
    if (_staminaFill)
        LayOutSegments(points);
    // Restores the normal colour after fatigue and colours fresh copies; while the actor is
    // fatigued, UpdateStamina sets the colour every frame.
    if (!_battleActor->IsFatigued())
        ColorSegments(_noFatigueColor);
}

void UIHealthBar::LayOutSeparators(int count)
{
    if (count == Count(_staminaSeparators))
        return;
    for (const Ref<RectTransform>& separator : _staminaSeparators)
        DestroyCopy(separator);
    _staminaSeparators.clear();
    // Both anchors get the same x, so each separator stands on a border between segments: two of
    // them stand at 1/3 and 2/3.
    for (int i = 1; i <= count; ++i)
        _staminaSeparators.emplace_back(CopyAcross(*_staminaSeparator, Share(i, count + 1), Share(i, count + 1)));
}

void UIHealthBar::LayOutSegments(int count)
{
    if (count == Count(_staminaSegments))
        return;
    _staminaFill->GetObject().SetActive(false);
    for (const StaminaSegment& segment : _staminaSegments)
        DestroyCopy(segment.Rect);
    _staminaSegments.resize(count);
    for (int i = 0; i < count; ++i) {
        // A copy starts out full, from its left border to its right one, and UpdateStamina then
        // eases it to where SegmentEnd puts it.
        RectTransform& copy = CopyAcross(*_staminaFill, Share(i, count), Share(i + 1, count));
        _staminaSegments[i].Rect = copy;
        _staminaSegments[i].Image = copy.GetComponent<UIImage>();
    }
}

void UIHealthBar::UpdateStamina()
{
    for (int i = 0; StaminaSegment & segment : _staminaSegments) {
        // The index advances before the test below, so a missing copy does not shift the segments
        // after it.
        const float target = SegmentEnd(i++);
        if (!segment.Rect)
            continue;
        const float edge = segment.Rect->AnchorMax().x;
        if (std::abs(edge - target) > StaminaSnapDistance) {
            SetRightEdge(*segment.Rect,
                         SmoothDamp(edge, target, segment.Velocity, StaminaSmoothTime, Infinity, Time::Delta()));
        } else {
            segment.Velocity = 0.0f;
            SetRightEdge(*segment.Rect, target);
        }
    }

    if (_battleActor->IsFatigued()) {
        constexpr float HalfPeriod = StaminaBlinkPeriod * 0.5f;
        // The phase runs from 0 to 1 and back once per StaminaBlinkPeriod: 0.05 seconds into a
        // period the colour is halfway between the two, at 0.1 it is the second.
        ColorSegments(Lerp(_highFatigueColor1, _highFatigueColor2, PingPong(Time::Now(), HalfPeriod) / HalfPeriod));
    }
}

float UIHealthBar::SegmentEnd(int index) const
{
    const int count = Count(_staminaSegments);
    // Clamping to the segment's own borders makes one formula serve full, partial and empty ones.
    // With 1.5 points in 3 segments the overall edge is 0.5: the first ends at 1/3 and is full,
    // the second at 0.5 and is half full, the third at 2/3 and has no width.
    return Clamp(_battleActor->SP() / static_cast<float>(count), Share(index, count), Share(index + 1, count));
}

void UIHealthBar::ColorSegments(Color color)
{
    for (const StaminaSegment& segment : _staminaSegments) {
        if (segment.Image)
            segment.Image->SetColor(color);
    }
}

}  // namespace battle
