/*
 * Draws the marker of an ability in one of two modes. An aim cursor takes its colours from the
 * display state and highlights hostile actors inside its trigger; a danger cursor fills up over a
 * set time, flashes and fades out. Display starts and refreshes both, and Hide ends them. The
 * danger time comes from the caller of Display or, in frames without such a call, is counted on by
 * OnLateFrame. Both modes take their place from the target provider.
 */
#include "battle/ui/ability_cursor.h"

#include "battle/actions/battle_actor_target_provider.h"
#include "battle/battle_actor.h"
#include "battle/fx/battle_actor_fx.h"
#include "battle/hits/character_area_hit.h"
#include "engine/core/error.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/physics/collider.h"
#include "library/extenders/number_extenders.h"
#include "library/navigation/navigator.h"

#include <algorithm>

namespace battle {

using namespace engine;

namespace {

// States without a case of their own fall back to the available colours.
const AbilityCursor::AimColors& AimColorsOf(AbilityCursorDisplayState state)
{
    switch (state) {
    case AbilityCursorDisplayState::CastingInProgress: return AbilityCursor::CastingInProgressColors;
    case AbilityCursorDisplayState::CastingSuspended: return AbilityCursor::CastingSuspendedColors;
    case AbilityCursorDisplayState::Unavailable: return AbilityCursor::UnavailableColors;
    default: return AbilityCursor::AvailableColors;
    }
}

void HighlightNearest(Vector3 position, const std::vector<Ref<BattleActorFX>>& characters)
{
    // Reads through each reference unchecked, so the list must have been pruned by
    // LivingEnteredCharacters first.
    const auto nearest = std::ranges::min_element(characters, {}, [position](const Ref<BattleActorFX>& character) {
        return character->GetBattleActor().DistanceXZTo(position, false);
    });
    // By entry, not by actor: one that has entered twice deliberately unmarks itself again.
    for (auto entry = characters.begin(); entry != characters.end(); ++entry)
        (*entry)->SetHighlighting(entry == nearest ? 1.0f : 0.0f);
}

}  // namespace

void AbilityCursor::Describe(TypeBuilder<AbilityCursor>& type)
{
    type.Field("IsDanger", &AbilityCursor::_isDanger);
}

void AbilityCursor::Display(float dangerCurrentTime)
{
    // A copy that has never been active has not found its parts yet.
    if (!IsCreated())
        GetObject().SetActive(true);
    // If activation has not created the cursor, nothing is recorded, and the next call tries
    // again.
    if (!IsCreated())
        return;

    // True on the first call after Hide. Later calls skip this, so that the fade-in is not
    // restarted in every frame.
    if (_startDisplayTime == -Infinity) {
        _startDisplayTime = Time::Now();
        UpdateDisplay();
    }
    _dangerCurrentTime = dangerCurrentTime;
    if (dangerCurrentTime >= 0.0f) {
        // Keeps OnLateFrame from adding the frame's time on top of the time just supplied.
        _skipNextUpdate = true;
        UpdateDangerDisplay();
    } else {
        Place();
    }
    // Activation deliberately restarts the danger time: a caller that supplies it does so in every frame.
    GetObject().SetActive(true);
}

void AbilityCursor::Hide()
{
    // Marks the cursor as not shown, so the next Display restarts the fade-in and applies the
    // colours again.
    _startDisplayTime = -Infinity;
    GetObject().SetActive(false);
}

void AbilityCursor::SetDisplayState(AbilityCursorDisplayState state)
{
    _displayState = state;
    UpdateDisplay();
}

// Stores the colours without redrawing; UpdateDisplay applies them. Any other value keeps the
// present ones.
void AbilityCursor::SetDangerDisplay(AbilityCursorDangerDisplay dangerDisplay)
{
    if (dangerDisplay == AbilityCursorDangerDisplay::Physical)
        _dangerColors = PhysicalDangerColors;
    else if (dangerDisplay == AbilityCursorDangerDisplay::Magical)
        _dangerColors = MagicalDangerColors;
}

float AbilityCursor::FadeInRatio() const
{
    return ShowsDanger() ? Clamp01((Time::Now() - _startDisplayTime) / DangerFadeInDuration) : 1.0f;
}

IBattleActorTargetProvider* AbilityCursor::GameCharacterTargetProvider() const
{
    return dynamic_cast<IBattleActorTargetProvider*>(_provider.Get());
}

void AbilityCursor::SetGameCharacterTargetProvider(IBattleActorTargetProvider* provider)
{
    _provider = dynamic_cast<Component*>(provider);
    // A null provider is allowed and clears the aim. The failure is for one that exists but is no
    // component.
    if (provider && !_provider)
        Fail("The aim that {} follows must be a component", GetObject().Path());
}

CharacterAreaHit* AbilityCursor::CharacterAreaHitHighlighter() const
{
    return _characterAreaHitHighlighter.Get();
}

void AbilityCursor::SetCharacterAreaHitHighlighter(CharacterAreaHit* highlighter)
{
    _characterAreaHitHighlighter = highlighter;
}

void AbilityCursor::OnCreate()
{
    _collider = RequireComponent<Collider>();
}

void AbilityCursor::OnEnable()
{
    _isFadingOut = false;
    _dangerCurrentTime = 0.0f;
    // Uniform highlighting is set once on entering, whereas the other modes depend on who else is
    // inside and where the cursor is, and so need regular updates.
    if (_usesHighlight && _highlightingMode != HighlightingModeType::Uniform)
        _highlightRoutine = StartRoutine(KeepHighlighting(), Segment::Slow);
}

void AbilityCursor::OnFirstFrame()
{
    InitializeDimensions();
    if (ShowsDanger())
        _usesHighlight = false;
    else
        _dangerDuration = -1.0f;
}

void AbilityCursor::OnLateFrame()
{
    if (_isFadingOut) {
        FadeOut();
    } else if (_dangerDuration >= 0.0f && !std::exchange(_skipNextUpdate, false)) {
        // Not reached in a frame whose time came from Display, as the exchange uses up the skip
        // mark.
        _dangerCurrentTime += Time::Delta();
        UpdateDangerDisplay();
    }
}

void AbilityCursor::OnDisable()
{
    _highlightRoutine.Stop();
    if (!_usesHighlight)
        return;
    for (const Ref<BattleActorFX>& character : _enteredCharacters) {
        if (character)
            character->SetHighlighting(0.0f);
    }
    _enteredCharacters.clear();
}

void AbilityCursor::UpdateDisplay()
{
    if (!IsCreated())
        return;

    if (ShowsDanger()) {
        ApplyDangerColors(_dangerColors);
    } else {
        // An aim cursor that cannot be cast at present, or is suspended, has its trigger off and
        // so highlights nobody.
        _collider->SetEnabled(_displayState == AbilityCursorDisplayState::Available ||
                              _displayState == AbilityCursorDisplayState::CastingInProgress);
        ApplyAimColors(AimColorsOf(_displayState));
    }
    // A trigger that goes off sends no exits; going off with it lets the highlighted go.
    SetEnabled(_collider->IsEnabled());
}

void AbilityCursor::Place()
{
    if (const IBattleActorTargetProvider* aim = GameCharacterTargetProvider())
        UpdateTransform(*aim);
}

void AbilityCursor::UpdateTransform(const IBattleActorTargetProvider& aim)
{
    const Vector3 target = aim.AimedPosition();
    const BattleActor* source = aim.Source();
    Transform& transform = GetTransform();
    if (!source) {
        if (_aimMode == ActionAimMode::Position)
            transform.SetPosition(target);
        return;
    }

    const Vector3 start = source->GetNavigator().PositionCenter();
    // In Position mode a danger cursor glides out from its source while it fades in: at a ratio of
    // 0.25 and a target 8 away, it stands 2 from the source. In the other modes it stays on the
    // source and just turns.
    transform.SetPosition(_aimMode == ActionAimMode::Position ? Lerp(start, target, FadeInRatio()) : start);
    // Equal points give no direction, so the cursor keeps the one it had.
    if (!Approximately(start, target))
        transform.SetForward(target - start);
}

void AbilityCursor::UpdateDangerDisplay()
{
    // Suppose the danger lasts 1 second and the flash 0.2: at 0.5 the fill is 0.5 / 0.8 = 0.625,
    // at 0.8 it is full, and at 0.9 its colour is halfway to the flash.
    const float timeLeft = library::RangeMin(_dangerDuration - _dangerCurrentTime, 0.0f);
    if (timeLeft < DangerFlashFadeInDuration)
        SetCurrentFillColor(Lerp(_dangerColors.Fill, _dangerColors.Flash, 1.0f - timeLeft / DangerFlashFadeInDuration));
    if (timeLeft <= 0.0f) {
        SetCurrentBackgroundColor(Colors::Clear);
        // From now on OnLateFrame calls FadeOut and no longer advances the time.
        _isFadingOut = true;
    }

    // The fill is complete when the flash begins. A danger that is all flash starts at 0 / 0.
    const float fillRatio = _dangerCurrentTime / (_dangerDuration - DangerFlashFadeInDuration);
    // If the danger is shorter than its flash, the divisor is negative and the fill stays at 0.
    UpdateDangerFill(std::isnan(fillRatio) ? 0.0f : Clamp01(fillRatio));
    Place();
}

void AbilityCursor::FadeOut()
{
    std::optional<Color> color = CurrentFillColor();
    if (!color)
        return;
    // An opaque fill takes as long to vanish as the flash took to build up; a fainter one is gone
    // sooner.
    color->a -= Time::Delta() / DangerFlashFadeInDuration;
    if (color->a <= 0.0f)
        Hide();
    else
        SetCurrentFillColor(*color);
}

void AbilityCursor::OnTriggerEnter(Collider& other)
{
    BattleActorFX* character = HighlightableOf(other);
    if (!character)
        return;
    _enteredCharacters.emplace_back(character);
    if (_highlightingMode == HighlightingModeType::Uniform)
        character->SetHighlighting(UniformHighlightingIntensity);
    else
        UpdateHighlight();
}

void AbilityCursor::OnTriggerExit(Collider& other)
{
    BattleActorFX* character = HighlightableOf(other);
    if (!character)
        return;
    // Takes out one entry, to match the one added on entering; an actor that entered twice stays
    // in the list.
    const auto entry = std::ranges::find(_enteredCharacters, character, &Ref<BattleActorFX>::Get);
    if (entry != _enteredCharacters.end())
        _enteredCharacters.erase(entry);
    character->SetHighlighting(0.0f);
}

BattleActorFX* AbilityCursor::HighlightableOf(const Collider& collider) const
{
    const BattleActor* actor = _usesHighlight ? collider.GetComponent<BattleActor>() : nullptr;
    if (!actor || !actor->IsHostileToPlayer() || (!_highlightFlying && actor->Stats().IsFlying()))
        return nullptr;
    return actor->GetBattleActorFX();
}

// Drops destroyed and dead characters before the list is used. The dead are unmarked here, since
// once off the list neither the ranking nor OnDisable would reach them.
std::vector<Ref<BattleActorFX>>& AbilityCursor::LivingEnteredCharacters()
{
    std::erase_if(_enteredCharacters, [](const Ref<BattleActorFX>& character) {
        if (!character)
            return true;
        const BattleActor* actor = character->FindBattleActor();
        if (actor && actor->IsAlive())
            return false;
        character->SetHighlighting(0.0f);
        return true;
    });
    return _enteredCharacters;
}

Routine AbilityCursor::KeepHighlighting()
{
    for (;;) {
        // Runs before the first wait, so the marking does not lag behind the start. The loop has
        // no end of its own; OnDisable stops it.
        UpdateHighlight();
        co_await NextStep();
    }
}

void AbilityCursor::UpdateHighlight()
{
    std::vector<Ref<BattleActorFX>>& characters = LivingEnteredCharacters();
    if (characters.empty())
        return;

    // Aim cursors hang under a parent at the world's origin.
    const Vector3 position = GetTransform().LocalPosition();
    // With the multiplier mode but no highlighter set, the marking is left as it is.
    if (_highlightingMode == HighlightingModeType::FirstHit)
        HighlightNearest(position, characters);
    else if (_highlightingMode == HighlightingModeType::CharacterAreaHitMultiplier && _characterAreaHitHighlighter)
        _characterAreaHitHighlighter->DefaultHighlightUpdate(position, characters);
}

}  // namespace battle
