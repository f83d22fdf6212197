#pragma once

#include "battle/actions/action_settings.h"
#include "battle/ui/ability_cursor_display.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

#include <optional>

namespace battle {

class BattleActor;
class BattleActorFX;
class CharacterAreaHit;
class IBattleActorTargetProvider;

/// A marker on the ground that shows where an ability will act. Subclasses draw it and size its trigger.
///
/// As an aim it takes the colours of its display state and highlights the player's enemies inside it. As a danger it
/// grows in, fills up over DangerDuration, flashes, fades and hides itself.
///
/// An action or a projectile copies an original from BattleResources, sets it up and hides it. Its sizes are applied in
/// the first frame in which it is shown.
class AbilityCursor : public engine::Component {
public:
    enum class HighlightingModeType {
        Uniform = 0,                     ///< Everyone inside.
        FirstHit = 1,                    ///< The nearest.
        CharacterAreaHitMultiplier = 2,  ///< Each by the share of the hit that it would take.
        SingleTarget = 3,                ///< Nobody; a cone or a rectangle shows its axis instead.
    };

    struct AimColors {
        engine::Color Area;
        engine::Color Outline;
    };

    struct DangerColors {
        engine::Color Background;
        engine::Color Outline;
        engine::Color Fill;
        engine::Color Flash;
    };

    static constexpr float AimOutlineWidth = 0.05f;
    static constexpr float DangerOutlineWidth = -1.0f;        // none is drawn
    static constexpr float DangerFadeInDuration = 0.25f;      // seconds in which a danger grows to its size
    static constexpr float DangerFlashFadeInDuration = 0.1f;  // of the flash before the hit, and of the fade after it
    static constexpr float UniformHighlightingIntensity = 1.0f;

    static constexpr AimColors AvailableColors{{1.0f, 0.92f, 0.016f, 0.1f}, {1.0f, 0.92f, 0.016f}};
    static constexpr AimColors CastingInProgressColors{{0.0f, 1.0f, 1.0f, 0.2f}, {0.0f, 1.0f, 1.0f}};
    static constexpr AimColors CastingSuspendedColors{{0.0f, 0.5f, 0.5f, 0.2f}, {0.0f, 0.5f, 0.5f}};
    static constexpr AimColors UnavailableColors{{0.9f, 0.1f, 0.1f, 0.5f}, {0.9f, 0.1f, 0.1f}};
    static constexpr DangerColors PhysicalDangerColors{.Background = engine::Color(140.0f, 0.0f, 0.0f, 210.0f) / 255.0f,
                                                       .Outline = engine::Color(140.0f, 0.0f, 0.0f, 210.0f) / 255.0f,
                                                       .Fill = engine::Color(255.0f, 45.0f, 45.0f, 194.0f) / 255.0f,
                                                       .Flash = {1.0f, 1.0f, 0.28f}};
    static constexpr DangerColors MagicalDangerColors{.Background = {0.4f, 0.0f, 0.2f, 0.5f},
                                                      .Outline = {0.15f, 0.0f, 0.15f},
                                                      .Fill = {0.9f, 0.0f, 0.5f, 0.5f},
                                                      .Flash = {1.0f, 1.0f, 0.28f}};

    /// Shows the cursor and places it. A time of 0 or more is how long the danger has run; in frames without one, a
    /// danger counts on by itself.
    void Display(float dangerCurrentTime = -1.0f);
    void Hide();

    AbilityCursorDisplayState DisplayState() const { return _displayState; }
    void SetDisplayState(AbilityCursorDisplayState state);
    /// Takes effect when the colours are next applied. None keeps them.
    void SetDangerDisplay(AbilityCursorDangerDisplay dangerDisplay);
    /// In seconds; a negative one switches the timer off.
    float DangerDuration() const { return _dangerDuration; }
    void SetDangerDuration(float duration) { _dangerDuration = duration; }
    /// How far a danger has grown in; 1 in every other state.
    float FadeInRatio() const;

    /// The component whose aim the cursor follows. Without one it stays where it is.
    IBattleActorTargetProvider* GameCharacterTargetProvider() const;
    void SetGameCharacterTargetProvider(IBattleActorTargetProvider* provider);
    ActionAimMode AimMode() const { return _aimMode; }
    void SetAimMode(ActionAimMode mode) { _aimMode = mode; }

    bool UsesHighlight() const { return _usesHighlight; }
    void SetUsesHighlight(bool uses) { _usesHighlight = uses; }
    HighlightingModeType HighlightingMode() const { return _highlightingMode; }
    void SetHighlightingMode(HighlightingModeType mode) { _highlightingMode = mode; }
    /// The volume that the CharacterAreaHitMultiplier mode previews.
    CharacterAreaHit* CharacterAreaHitHighlighter() const;
    void SetCharacterAreaHitHighlighter(CharacterAreaHit* highlighter);
    bool HighlightFlying() const { return _highlightFlying; }
    void SetHighlightFlying(bool highlights) { _highlightFlying = highlights; }

    // What the parts show now; none for a part that is missing.
    virtual std::optional<engine::Color> CurrentBackgroundColor() const = 0;
    virtual std::optional<engine::Color> CurrentOutlineColor() const = 0;
    virtual std::optional<engine::Color> CurrentFillColor() const = 0;

    static void Describe(engine::TypeBuilder<AbilityCursor>& type);

protected:
    virtual void SetCurrentBackgroundColor(engine::Color color) = 0;
    virtual void SetCurrentOutlineColor(engine::Color color) = 0;
    virtual void SetCurrentFillColor(engine::Color color) = 0;

    /// Sizes the parts and the trigger, once.
    virtual void InitializeDimensions() = 0;
    virtual void ApplyAimColors(const AimColors& colors) = 0;
    virtual void ApplyDangerColors(const DangerColors& colors) = 0;
    /// `fillRatio` is in [0, 1].
    virtual void UpdateDangerFill(float fillRatio) = 0;
    virtual void UpdateTransform(const IBattleActorTargetProvider& aim);

    /// The original is that of a danger, whatever state this copy is in.
    bool IsDanger() const { return _isDanger; }
    bool ShowsDanger() const { return _displayState == AbilityCursorDisplayState::Danger; }
    engine::Component* ProviderComponent() const { return _provider.Get(); }
    /// Who is inside the trigger, once for each entry. First lets go of those who have died there, as they send no
    /// exit.
    std::vector<engine::Ref<BattleActorFX>>& LivingEnteredCharacters();

    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnLateFrame() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void UpdateDisplay();
    void Place();
    void UpdateDangerDisplay();
    void FadeOut();

    BattleActorFX* HighlightableOf(const engine::Collider& collider) const;
    engine::Routine KeepHighlighting();
    void UpdateHighlight();

    bool _isDanger = false;

    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Component> _provider;
    ActionAimMode _aimMode = ActionAimMode::Direction;
    AbilityCursorDisplayState _displayState = AbilityCursorDisplayState::Available;
    float _startDisplayTime = -engine::Infinity;  // minus infinity while hidden

    DangerColors _dangerColors = PhysicalDangerColors;
    float _dangerDuration = 0.0f;
    float _dangerCurrentTime = 0.0f;
    bool _skipNextUpdate = false;  // the caller has supplied this frame's time
    bool _isFadingOut = false;

    bool _usesHighlight = true;
    bool _highlightFlying = true;
    HighlightingModeType _highlightingMode = HighlightingModeType::Uniform;
    engine::Ref<CharacterAreaHit> _characterAreaHitHighlighter;
    std::vector<engine::Ref<BattleActorFX>> _enteredCharacters;
    engine::RoutineHandle _highlightRoutine;
};

ENUM_NAMES(AbilityCursor::HighlightingModeType, Uniform, FirstHit, CharacterAreaHitMultiplier, SingleTarget)

}  // namespace battle
