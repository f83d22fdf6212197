#pragma once

#include "battle/ui/ability_cursor.h"
#include "engine/scene/layers.h"

namespace engine {
class BoxCollider;
class SpriteRenderer;
}  // namespace engine

namespace battle {

/// The cursor of a straight shot: a stretched sprite that ends at the first obstacle that would stop the ability's
/// projectile. A second sprite, if there is one, is the fill of a danger.
class ArrowCursor final : public AbilityCursor {
public:
    /// The part of the sprites that does not stretch. Their size in the original is that of a 1 x 1 arrow.
    static constexpr engine::Vector2 FixedSize{2.1f, 0.85f};
    static constexpr float ColliderHeight = 2.0f;

    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }
    /// Before any obstacle cuts it.
    float Length() const { return _length; }
    void SetLength(float length) { _length = length; }

    std::optional<engine::Color> CurrentBackgroundColor() const override { return CurrentFillColor(); }
    std::optional<engine::Color> CurrentOutlineColor() const override;
    std::optional<engine::Color> CurrentFillColor() const override;

    static void Describe(engine::TypeBuilder<ArrowCursor>& type);

protected:
    void SetCurrentBackgroundColor(engine::Color color) override { SetCurrentFillColor(color); }
    void SetCurrentOutlineColor(engine::Color color) override;
    void SetCurrentFillColor(engine::Color color) override;

    void InitializeDimensions() override;
    void ApplyAimColors(const AimColors& colors) override { SetCurrentOutlineColor(colors.Outline); }
    /// A danger arrow keeps the colours of its original.
    void ApplyDangerColors(const DangerColors& /*colors*/) override {}
    void UpdateDangerFill(float fillRatio) override;

    void OnCreate() override;
    void OnLateFrame() override;

private:
    engine::SpriteRenderer& FillOrMainSprite() const;
    engine::LayerMask FindObstacleMask() const;
    engine::Vector2 SpriteSize(float length) const;
    /// Of the main sprite and the trigger.
    void SetReach(float length);

    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::SpriteRenderer> _fillSpriteRenderer;

    engine::Ref<engine::BoxCollider> _boxCollider;
    engine::Vector2 _baseSize{0.0f};
    engine::LayerMask _obstacleCollisionMask;
    float _width = 0.0f;
    float _length = 0.0f;
};

}  // namespace battle
