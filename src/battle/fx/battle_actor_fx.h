#pragma once

#include "battle/fx/fx_position.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

#include <optional>

namespace engine {
class Curve;
}

namespace battle {

class BattleActor;
struct MaterialOverrideFX;

/// The visual side of an actor, on its object or below it: its measures, its anchors, and the hooks that effects call.
///
/// The hooks are empty here, and this class serves as it is for actors without a character's body. It resets nothing at
/// a spawn: whoever raises a modifier takes its share back.
class BattleActorFX : public engine::Component {
public:
    BattleActor& GetBattleActor() const;
    /// Null once the actor has been destroyed.
    BattleActor* FindBattleActor() const;

    float Height() const { return _height; }
    float FXRadius() const { return _fxRadius; }
    /// Where health bars sit, above the actor's position.
    virtual float UIHeight() const { return _height; }
    virtual float UIRadius() const { return _fxRadius; }

    /// How high the body floats above the actor's position.
    virtual float ActualAltitude() const { return 0.0f; }
    float CenterHeight() const { return ActualAltitude() + _height * 0.5f; }
    virtual engine::Vector3 Center() const;
    /// In the world.
    virtual engine::Vector3 GetPosition(FXPosition position) const;
    /// Above the actor's position.
    virtual float GetHeight(FXPosition position) const;
    /// Where the actor's projectiles leave from, or none.
    virtual engine::Transform* ProjectilePositionTranform() const { return nullptr; }

    float ModifierAltitude() const { return _modifierAltitude; }
    void SetModifierAltitude(float altitude) { _modifierAltitude = altitude; }
    int ModifierFlight() const { return _modifierFlight; }
    void SetModifierFlight(int count) { _modifierFlight = count; }
    virtual int ModifierVisibilityBlink() const { return _modifierVisibilityBlink; }
    virtual void SetModifierVisibilityBlink(int count) { _modifierVisibilityBlink = count; }
    /// 0 is not highlighted.
    float Highlighting() const { return _highlighting; }
    void SetHighlighting(float intensity) { _highlighting = intensity; }
    std::optional<float> TargetAlphaOverride() const { return _targetAlphaOverride; }
    void SetTargetAlphaOverride(std::optional<float> alpha) { _targetAlphaOverride = alpha; }

    virtual void AddMaterialOverride(const std::shared_ptr<MaterialOverrideFX>& /*materialOverride*/) {}
    virtual void RemoveMaterialOverride(const std::shared_ptr<MaterialOverrideFX>& /*materialOverride*/) {}
    virtual void Flash(const engine::Curve& /*curve*/, engine::Color /*color*/, float /*duration*/) {}
    virtual void ClearFlash() {}
    virtual void ResetFX() {}
    virtual void ForceUpdateAltitude() {}
    /// Requests are counted: each true needs its false.
    virtual void SetInvisible(bool /*value*/) {}

    /// Returns the actor to its pool, and then resets its look.
    void UnspawnCharacter();

    static void Describe(engine::TypeBuilder<BattleActorFX>& type);

protected:
    /// An override of either calls it first.
    void OnCreate() override;
    void OnEnable() override;

private:
    float _height = 0.0f;
    float _fxRadius = 0.0f;

    engine::Ref<BattleActor> _battleActor;
    float _modifierAltitude = 0.0f;
    int _modifierFlight = 0;
    int _modifierVisibilityBlink = 0;
    float _highlighting = 0.0f;
    std::optional<float> _targetAlphaOverride;
};

}  // namespace battle
