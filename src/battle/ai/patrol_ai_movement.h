#pragma once

#include <optional>

#include "battle/ai/ai_movement.h"
#include "engine/scene/component.h"

namespace battle {

/// The rectangle of ground in which the patrols on and below its object stay. It is fixed where the object was created.
class PatrolAIArea final : public engine::Component {
public:
    /// Keeps the height.
    engine::Vector3 GetClosestPositionInside(engine::Vector3 position) const;

    static void Describe(engine::TypeBuilder<PatrolAIArea>& type);

protected:
    void OnCreate() override { _center = GetTransform().Position(); }

private:
    engine::Vector2 _bounds{4.0f, 4.0f};  // the whole size along x and z
    engine::Vector3 _center = engine::Vectors::Zero;
};

/// Strolls to a random spot nearby, rests there, and goes on. When it is stuck it backs off first.
class PatrolAIMovement final : public AIMovement {
public:
    bool IsWalking() const override { return _isWalking; }
    void OnInitialize(BattleActor& battleActor) override;
    void OnUnstuck(BattleActor& battleActor, BattleActorThreat* threat) override;

    static void Describe(engine::TypeBuilder<PatrolAIMovement>& type);

protected:
    bool ShouldUpdate(BattleActor& battleActor, BattleActorThreat* threat) override;
    engine::Vector3 OnUpdate(BattleActor& battleActor, BattleActorThreat* threat, bool force) override;

private:
    engine::Vector3 DrawPatrolSpot(const BattleActor& battleActor) const;

    bool _isWalking = true;
    bool _restAtStart = true;
    engine::Vector2 _restDuration{1.0f, 4.0f};
    engine::Vector2 _moveDistance{4.0f, 8.0f};

    std::optional<float> _latestRestStartTime;  // while it rests
    float _latestRestDuration = -1.0f;          // there are no rests unless it is above 0
    bool _isStuck = false;
    bool _firstTime = false;
    engine::Ref<PatrolAIArea> _area;
    bool _playedSpawn = false;
};

}  // namespace battle
