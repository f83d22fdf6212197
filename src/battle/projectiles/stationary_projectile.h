#pragma once

#include "battle/projectiles/generic_projectile.h"
#include "battle/ui/ability_cursor_display.h"

namespace battle {

class CircleCursor;

/// An area that stays where it is spawned for a set time. A danger cursor, as large as its capsule collider, can warn
/// of it during the pre-projectile phase.
class StationaryProjectile final : public GenericProjectile {
public:
    /// Seconds for which the area stays after its warm-up.
    float Duration = 5.0f;
    /// The inner and outer radius of a ring over which the spawn point is scattered.
    engine::Vector2 RandomRadius{0.0f, 0.0f};
    /// Refuses a place above a pit.
    bool NoPit = false;
    AbilityCursorDangerDisplay DangerDisplay = AbilityCursorDangerDisplay::None;

    /// Null without a danger display or a capsule collider.
    CircleCursor* CircleDangerCursor() const;
    /// The cursor stands on the area itself.
    engine::Vector3 AimedPosition() const override { return GetTransform().LocalPosition(); }

    static void Describe(engine::TypeBuilder<StationaryProjectile>& type);

protected:
    bool OnInitialize() override;
    engine::Routine MoveCoroutine() override;

    void OnCreate() override;
    void OnLateFrame() override;

private:
    bool FindGround();
    bool IsOverForbiddenPit() const;

    engine::Ref<CircleCursor> _circleDangerCursor;
    float _dangerCurrentTime = -engine::Infinity;  // since the spawn, while the projectile drives its cursor
};

}  // namespace battle
