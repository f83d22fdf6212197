/*
 * Shows a status effect on its carrier while it lasts, through altitude, pose, visibility,
 * material and spawned FX. OnAddFX and OnRemoveFX both go through SetShown, which applies each
 * change in one direction and takes it back in the other. The settings must therefore stay the
 * same between the two calls.
 */
#include "battle/effects/generic_effect.h"

#include "battle/animations/character_animation.h"
#include "battle/battle_actor.h"
#include "battle/fx/battle_actor_fx.h"
#include "battle/fx/hit_fx.h"
#include "battle/fx/material_override_fx.h"
#include "engine/data/type_builder.h"

namespace battle {
namespace {

constexpr float MinVisibleAltitude = 0.01f;

}  // namespace

void GenericEffect::Describe(engine::TypeBuilder<GenericEffect>& type)
{
    type.Base<Effect>();
    type.Field("_altitudeAdd", &GenericEffect::_altitudeAdd);
    type.Field("_headDown", &GenericEffect::_headDown);
    type.Field("_playHurt", &GenericEffect::_playHurt);
    type.Field("_invisibility", &GenericEffect::_invisibility);
    type.Field("_visibilityBlink", &GenericEffect::_visibilityBlink);
    type.Field("_hitFX", &GenericEffect::_hitFX);
    type.Field("_fadeOutFX", &GenericEffect::_fadeOutFX);
    type.Field("_materialOverride", &GenericEffect::_materialOverride);
}

HitFX* GenericEffect::OnAddFX(BattleActor& target, BattleActor* source)
{
    // Comes before the early return, so an effect with nothing else to show still plays the hurt
    // animation.
    if (CharacterAnimation* animation = target.GetCharacterAnimation(); animation && _playHurt)
        animation->PlayHurt();
    if (ShowsNothing())
        return nullptr;

    SetShown(target, true);
    return _hitFX ? &_hitFX->SpawnOn(target, source) : nullptr;
}

void GenericEffect::OnRemoveFX(HitFX* hitFX, BattleActor& target, BattleActor* source)
{
    if (ShowsNothing())
        return;

    SetShown(target, false);
    if (hitFX && !hitFX->IsDestroyed())
        hitFX->StopFX();
    // Does not depend on the hit FX, and so also spawns when that was never set or has ended by
    // itself.
    if (_fadeOutFX)
        _fadeOutFX->SpawnOn(target, source);
}

bool GenericEffect::HasMaterialOverride() const
{
    return _materialOverride && !_materialOverride->IsEmpty();
}

bool GenericEffect::ShowsNothing()
{
    // Worked out at the first call and then kept, so later changes to the settings do not count.
    // An altitude under 0.01 is ignored here, but is still added if something else is shown.
    if (!_noFX) {
        _noFX = std::abs(_altitudeAdd) < MinVisibleAltitude && !_hitFX && !_fadeOutFX && !_headDown && !_invisibility &&
                !_visibilityBlink && !HasMaterialOverride();
    }
    return *_noFX;
}

void GenericEffect::SetShown(BattleActor& target, bool isShown) const
{
    // Without an FX component even the head-down pose is left alone.
    if (!target.GetBattleActorFX())
        return;
    BattleActorFX& fx = *target.GetBattleActorFX();
    const int step = isShown ? 1 : -1;

    // Altitude, head-down and blink are changed relative to their current value, so several
    // effects on one actor add up, and one that ends takes back only its own share.
    fx.SetModifierAltitude(fx.ModifierAltitude() + (isShown ? _altitudeAdd : -_altitudeAdd));
    if (CharacterAnimation* animation = target.GetCharacterAnimation(); animation && _headDown)
        animation->SetModifierHeadDown(animation->ModifierHeadDown() + step);
    if (_invisibility)
        fx.SetInvisible(isShown);
    if (_visibilityBlink)
        fx.SetModifierVisibilityBlink(fx.ModifierVisibilityBlink() + step);

    if (!HasMaterialOverride())
        return;
    if (isShown)
        fx.AddMaterialOverride(_materialOverride);
    else
        fx.RemoveMaterialOverride(_materialOverride);
}

}  // namespace battle
