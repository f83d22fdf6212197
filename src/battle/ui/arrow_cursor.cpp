/*
 * Stretches a sprite and a box trigger along the cursor's forward axis to show a straight shot.
 * OnCreate reads the obstacle mask and the unstretched sprite size, on which all later sizing
 * rests. After that, SetReach keeps sprite and trigger at the same length: the full one at first,
 * then in late frames the distance to the nearest obstacle, unless a danger timer is set.
 */
#include "battle/ui/arrow_cursor.h"

#include "battle/projectiles/directional_projectile.h"
#include "engine/data/type_builder.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/rendering/sprite_renderer.h"

namespace battle {

using namespace engine;

void ArrowCursor::Describe(TypeBuilder<ArrowCursor>& type)
{
    type.Base<AbilityCursor>();
    type.Requires<BoxCollider>();
    type.Field("_spriteRenderer", &ArrowCursor::_spriteRenderer).Required();
    type.Field("_fillSpriteRenderer", &ArrowCursor::_fillSpriteRenderer);
}

std::optional<Color> ArrowCursor::CurrentOutlineColor() const
{
    return _spriteRenderer->GetColor();
}

std::optional<Color> ArrowCursor::CurrentFillColor() const
{
    return FillOrMainSprite().GetColor();
}

void ArrowCursor::SetCurrentOutlineColor(Color color)
{
    _spriteRenderer->SetColor(color);
}

void ArrowCursor::SetCurrentFillColor(Color color)
{
    FillOrMainSprite().SetColor(color);
}

void ArrowCursor::OnCreate()
{
    AbilityCursor::OnCreate();
    _obstacleCollisionMask = FindObstacleMask();
    _boxCollider = RequireComponent<BoxCollider>();
    _boxCollider->SetTrigger(true);
    // Has to be read before SetReach first resizes the sprite, or the stretch would be applied to
    // an already stretched size.
    _baseSize = _spriteRenderer->Size();
}

void ArrowCursor::InitializeDimensions()
{
    SetReach(_length);
    UpdateDangerFill(0.0f);
}

void ArrowCursor::UpdateDangerFill(float fillRatio)
{
    if (_fillSpriteRenderer)
        _fillSpriteRenderer->SetSize(SpriteSize(fillRatio * _length));
}

void ArrowCursor::OnLateFrame()
{
    AbilityCursor::OnLateFrame();
    // With a positive danger duration the arrow is not cut by obstacles, so its sprite matches the
    // fill, which is also measured against the full _length.
    if (DangerDuration() > 0.0f)
        return;

    const Transform& transform = GetTransform();
    const auto hit = Physics::Raycast(transform.Position(), transform.Forward(), _length, _obstacleCollisionMask);
    // _length itself stays untouched, so the arrow regains its full length once the obstacle is
    // gone.
    SetReach(hit ? hit->Distance : _length);
}

SpriteRenderer& ArrowCursor::FillOrMainSprite() const
{
    return _fillSpriteRenderer ? *_fillSpriteRenderer : *_spriteRenderer;
}

LayerMask ArrowCursor::FindObstacleMask() const
{
    // A copy is made under its action. One that wakes only when first shown has left by then, but follows its aim.
    const Component* provider = ProviderComponent();
    const Transform* action = provider ? &provider->GetTransform() : GetTransform().Parent();
    const auto* projectile =
        action ? action->GetObject().GetComponentInChildren<DirectionalProjectile>(Search::IncludeInactive) : nullptr;
    return projectile ? projectile->ObstacleCollisionMask() : LayerMask();
}

Vector2 ArrowCursor::SpriteSize(float length) const
{
    // Only the part beyond FixedSize scales. With a base size of (3.1, 1.85), width 2 and length 5
    // give (1 * 2 + 2.1, 1 * 5 + 0.85) = (4.1, 5.85). At length 0 the fixed 0.85 remains.
    return (_baseSize - FixedSize) * Vector2(_width, length) + FixedSize;
}

void ArrowCursor::SetReach(float length)
{
    _spriteRenderer->SetSize(SpriteSize(length));
    _boxCollider->SetSize({_width, ColliderHeight, length});
    // The box is centred halfway along, so it starts at the cursor's origin: a length of 6 covers
    // 0 to 6 forward and 0 to 2 upwards.
    _boxCollider->SetCenter({0.0f, ColliderHeight * 0.5f, length * 0.5f});
}

}  // namespace battle
