#pragma once

#include "engine/scene/layers.h"

/// The one place where the game's physics layers are named. The names are looked up once, on first use.
///
/// A name that the layer table lacks reads as -1, and adds nothing to a mask.
namespace battle::Layer {

int Default();
int TransparentFX();
int CharacterPhysicDefault();
int CharacterPhysicPassCharacter();
int CharacterPhysicPassCharacterPitObstacle();
int CharacterPhysicPassPitObstacle();
int CharacterPhysicPassLowObstacle();
int CharacterPhysicPassAll();
int ObstaclePhysicPit();
int ObstaclePhysicLow();
int ObstaclePhysicHigh();
int HitEffectPhysic();
int FXPhysic();
int LootablePhysic();
int EnvironmentReflection();
int UI();
int CharacterSight();
int CharacterHitEffectTrigger();

engine::LayerMask MaskDefault();
/// Deliberately without the layer that passes both characters and pits: searches do not find who is on it.
engine::LayerMask MaskCharacterPhysic();
engine::LayerMask MaskCharacterPhysicNoPassCharacter();
engine::LayerMask MaskObstaclePhysicPit();
engine::LayerMask MaskObstaclePhysicLowHigh();
engine::LayerMask MaskObstaclePhysicHigh();
engine::LayerMask MaskObstaclePhysicPitLow();
engine::LayerMask MaskObstaclePhysicAll();
engine::LayerMask MaskObstacles();
engine::LayerMask MaskObstaclesAndEffects();
engine::LayerMask MaskNavMeshBuilding();

constexpr bool Contains(engine::LayerMask mask, int layer)
{
    return mask.Contains(layer);
}

}  // namespace battle::Layer
