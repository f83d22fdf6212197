// The body's colours, its blinking and its invisibility.

#include "battle/battle_actor.h"
#include "battle/battle_host.h"
#include "battle/fx/character_fx.h"
#include "battle/fx/material_override_fx.h"
#include "battle/layer.h"
#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/rendering/material.h"
#include "engine/rendering/renderer.h"
#include "library/extenders/color_extender.h"
#include "library/fx/shader_hash.h"

#include <algorithm>
#include <unordered_map>

namespace battle {

using namespace engine;
using namespace library;

namespace {

constexpr Color ShadowDetectionColor{0.043f, 0.122f, 0.184f};
// A full fade takes a tenth of a second.
constexpr float TintFadeRate = 10.0f;  // per second
constexpr Color HighlightColor{1.0f, 0.92156863f, 0.015686275f};
constexpr float MinHighlighting = 0.001f;

bool IsToon(const Material& material)
{
    // The match is case-sensitive and may sit anywhere in the name. A shader renamed without
    // "Toon" takes its renderers out of tinting, flashing and blinking.
    return material.GetShader().Name().find("Toon") != std::string::npos;
}

void SetAllEnabled(const std::vector<Ref<Renderer>>& renderers, bool enabled)
{
    for (const Ref<Renderer>& renderer : renderers) {
        if (renderer)
            renderer->SetEnabled(enabled);
    }
}

/// Says whether the colour differed from the one written last.
bool WriteIfChanged(PropertyBlock& block, PropertyId id, Color color, Color& previous)
{
    // The previous colour moves on only with a write, so a slow drift adds up against the last
    // written value until it is large enough to be written.
    if (Approximately(color, previous))
        return false;
    block.SetColor(id, color);
    previous = color;
    return true;
}

}  // namespace

// Gives the character its own copies of its materials. Each distinct material is copied once, so
// slots that shared one still share the copy. Without a battle host the renderer lists stay empty,
// and the later colour and visibility calls have nothing to act on.
void CharacterFX::InitializeMaterials()
{
    if (!BattleHost::Exists())
        return;

    _renderers = GetComponentsInChildren<Renderer>(Search::IncludeInactive);
    std::unordered_map<const Material*, Material*> copies;
    for (const Ref<Renderer>& renderer : _renderers) {
        // These renderers keep their materials and get no colours, but they are already in
        // _renderers, so SetInvisible hides them while a blink leaves them alone.
        if (renderer->GetObject().Layer() == Layer::TransparentFX())
            continue;

        // Without slots it draws with a default material, which only OwnMaterials brings out.
        auto slots = renderer->SharedMaterials().empty() ? renderer->OwnMaterials() : renderer->SharedMaterials();
        bool isToon = false;
        for (Ref<Material>& slot : slots) {
            if (!slot)
                continue;
            // A new key starts as null, which marks a material not copied yet. The raw pointers in
            // the map stay valid while _materialCopies grows, because the vector moves its
            // unique_ptrs and not the materials.
            Material*& copy = copies[slot.Get()];
            if (!copy)
                copy = _materialCopies.emplace_back(std::make_unique<Material>(*slot)).get();
            slot = copy;
            if (IsToon(*copy)) {
                isToon = true;
                // One base rim serves the whole body: with several toon materials, the last one
                // visited sets it.
                _baseRimColor = copy->GetColor(ShaderHash::RimColor);
            }
        }
        renderer->SetSharedMaterials(std::move(slots));
        if (isToon)
            _toonRenderers.push_back(renderer);
    }
}

void CharacterFX::InitializeMaterialValues()
{
    // Starts without a fade: no tint when the player sees the actor, full tint when not.
    _currentShadowDetectionColorLerp = IsSeenByPlayer() ? 1.0f : 0.0f;
    // The previous colours must match what the renderers show, or WriteIfChanged would skip a
    // write that is needed.
    _previousOverlayColor = UnseenTint();
    _previousRimColor = _baseRimColor;

    _toonProperties.SetColor(ShaderHash::OverlayColor, _previousOverlayColor);
    // The last life may have ended in a flash. Until a rim is first written, each material shows its own.
    if (_toonProperties.Find(ShaderHash::RimColor))
        _toonProperties.SetColor(ShaderHash::RimColor, _baseRimColor);
    UpdateProperties();
}

// Works out this frame's overlay and rim, and sends the property block to the renderers only if
// one of them changed. Highlighting on a seen actor replaces flash, override and tint altogether.
// A dying actor keeps its flash and override even out of sight, but loses its rim there.
void CharacterFX::UpdateMaterialColor()
{
    const BattleActor& actor = GetBattleActor();
    const bool isSeen = IsSeenByPlayer();
    const bool showsColors = isSeen || actor.State() == BattleActorState::Dying;

    const float tintStep = Time::Delta() * TintFadeRate;
    const bool isTinted = !showsColors && actor.IsHostileToPlayer();
    // At a frame time of 0.02 the step is 0.2, so the tint comes or goes in five frames. The clamp
    // lets it rest at either end.
    _currentShadowDetectionColorLerp = Clamp01(_currentShadowDetectionColorLerp + (isTinted ? -tintStep : tintStep));

    // Both colours of the top override deliberately apply, whichever it says that it uses.
    const MaterialOverrideFX* top = _materialOverrides.empty() ? nullptr : _materialOverrides.back().get();
    const Color flash = _overlayColorBlender.GetColor(Colors::Clear);

    Color overlay;
    if (isSeen && Highlighting() > MinHighlighting) {
        // A highlighting of 0.5 gives 0.05 + 0.475 = 0.525, and 1 or more gives 1. The floor of
        // 0.05 keeps a faint highlight visible.
        overlay = A(HighlightColor, 0.05f + 0.95f * Clamp01(Highlighting()));
    } else {
        if (showsColors)
            overlay = top ? flash + top->Overlay : flash;
        overlay = overlay + UnseenTint();
        // Flash, override and tint are summed, which can carry the alpha past 1.
        overlay.a = std::min(overlay.a, 1.0f);
    }

    const Color baseRim = top ? top->Rim : _baseRimColor;
    // The flash is weighted by its own alpha, so at an alpha of 0.5 half its colour reaches the
    // rim, while the rim's alpha stays that of the base.
    const Color rim = isSeen ? A(baseRim + flash * flash.a, baseRim.a) : Colors::Clear;

    // Both writes are made before the test below, since a short-circuit inside it would skip the
    // rim whenever the overlay had changed.
    const bool overlayChanged =
        WriteIfChanged(_toonProperties, ShaderHash::OverlayColor, overlay, _previousOverlayColor);
    const bool rimChanged = WriteIfChanged(_toonProperties, ShaderHash::RimColor, rim, _previousRimColor);
    if (overlayChanged || rimChanged)
        UpdateProperties();
}

Color CharacterFX::UnseenTint() const
{
    // At a lerp value of 0.25, three quarters of the tint remain.
    return Lerp(ShadowDetectionColor, Colors::Clear, _currentShadowDetectionColorLerp);
}

void CharacterFX::UpdateProperties() const
{
    for (const Ref<Renderer>& renderer : _toonRenderers) {
        if (renderer)
            renderer->SetProperties(_toonProperties);
    }
}

void CharacterFX::Flash(const Curve& curve, Color color, float duration)
{
    if (!curve.IsEmpty())
        _overlayColorBlender.Add(curve, color, duration);
}

void CharacterFX::AddMaterialOverride(const std::shared_ptr<MaterialOverrideFX>& materialOverride)
{
    // Goes in front of the first strictly higher priority, so among equals the newest lies nearer
    // the back, where UpdateMaterialColor takes the top one. Adding 2 to 1, 2, 3 puts it just
    // before the 3.
    const auto firstHigher = std::ranges::find_if(
        _materialOverrides, [&](const auto& other) { return other->Priority > materialOverride->Priority; });
    _materialOverrides.insert(firstHigher, materialOverride);
}

void CharacterFX::RemoveMaterialOverride(const std::shared_ptr<MaterialOverrideFX>& materialOverride)
{
    // Takes out one entry, so an override added twice needs two removals. One that ResetFX has
    // already cleared is simply not found.
    if (const auto found = std::ranges::find(_materialOverrides, materialOverride); found != _materialOverrides.end())
        _materialOverrides.erase(found);
}

// Counts the requests to hide: the first hides the body, and the one that brings the count back to
// 0 shows it. Each true therefore needs its own false. An extra false takes the count to -1 and
// shows nothing.
void CharacterFX::SetInvisible(bool value)
{
    if (value) {
        if (_modifierInvisible++ == 0)
            SetAllEnabled(_renderers, false);
    } else if (--_modifierInvisible == 0) {
        SetAllEnabled(_renderers, true);
        // A blink still running then waits a full interval before it hides the body again.
        _nextBlinkUpdateTime = BlinkInterval;
    }
}

void CharacterFX::SetModifierVisibilityBlink(int count)
{
    // The old count has to be read before the base call below replaces it. Only a blink that
    // starts from 0 resets the timer, so a further one does not disturb the rhythm.
    if (ModifierVisibilityBlink() == 0) {
        _nextBlinkUpdateTime = 0.0f;
        SetAnimatesUnseen(true);
    }
    BattleActorFX::SetModifierVisibilityBlink(count);
    if (count == 0) {
        SetAnimatesUnseen(false);
        // The blink may end on a hidden phase, so the renderers are shown again, unless
        // SetInvisible still holds them hidden.
        SetAllEnabled(_toonRenderers, _modifierInvisible == 0);
    }
}

/// Keeps the head anchor moving while a blink hides the body.
void CharacterFX::SetAnimatesUnseen(bool animates) const
{
    // Without a head anchor nothing depends on the pose of a hidden body, so the culling stays
    // untouched.
    if (Animator* animator = _headTransform ? BodyAnimator() : nullptr)
        animator->SetCulling(animates ? AnimatorCulling::AlwaysAnimate : AnimatorCulling::SkipPoseWhenUnseen);
}

void CharacterFX::UpdateVisiblityFX()
{
    // Blinking rests while the body is invisible, or it would switch the renderers on again.
    if (ModifierVisibilityBlink() == 0 || _modifierInvisible > 0)
        return;
    _nextBlinkUpdateTime -= Time::Delta();
    if (_nextBlinkUpdateTime > 0.0f)
        return;

    // Adding the interval instead of assigning it carries the overshoot along: with 0.02 left and
    // a frame of 0.03, the timer goes to -0.01 and then to 0.09.
    _nextBlinkUpdateTime += BlinkInterval;
    // The first renderer decides for all of them, so the parts stay in step.
    if (!_toonRenderers.empty() && _toonRenderers.front())
        SetAllEnabled(_toonRenderers, !_toonRenderers.front()->IsEnabled());
}

void CharacterFX::ResetFX()
{
    SetHighlighting(0.0f);
    SetInvisible(false);  // deliberately unpaired; the next life zeroes the counter
    _materialOverrides.clear();
}

}  // namespace battle
