#pragma once

#include "engine/rendering/sprite_renderer.h"
#include "library/pooling/pool_item.h"

namespace battle {

class BattleActor;
class BattleActorFX;

/// An actor's reflection on water. It follows the actor's feet, and slides back and fades as the actor rises.
class WaterReflectionFX final : public library::PoolItem {
public:
    /// Binds it and shows it. Null unbinds it and leaves it where it is.
    void SetCharacter(BattleActor* character);

    static void Describe(engine::TypeBuilder<WaterReflectionFX>& type);

protected:
    /// Stays hidden until it has an actor.
    void OnSpawn() override {}
    void OnLateFrame() override;
    void OnDisable() override { SetCharacter(nullptr); }

private:
    void GameCharacterDetectionChanged(BattleActor& sender);
    void ApplyAlpha();

    engine::Ref<engine::SpriteRenderer> _spriteRenderer;

    engine::Ref<BattleActor> _gameCharacter;
    engine::Ref<BattleActorFX> _battleActorFX;
    float _altitude = 0.0f;
    float _smoothAltitudeVelocity = 0.0f;
};

}  // namespace battle
