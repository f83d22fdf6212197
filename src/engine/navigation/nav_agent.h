#pragma once

#include "engine/navigation/nav_filter.h"
#include "engine/navigation/nav_path.h"
#include "engine/scene/component.h"

#include <optional>

namespace engine {

/// Walks its object along the navigation mesh to a destination. It uses no physics, and passes through other agents.
class NavAgent final : public Component {
public:
    static constexpr int ExecutionOrder = EngineOrder;

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    float AngularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { _angularSpeed = degreesPerSecond; }
    std::uint32_t AreaMask() const { return _areaMask; }
    void SetAreaMask(std::uint32_t mask);

    /// Plans a new path at once, and says whether there is one. A disabled agent takes no destination.
    bool SetDestination(Vector3 destination);
    /// A stopped agent keeps its destination, and goes on when it is released.
    bool IsStopped() const { return _isStopped; }
    void SetStopped(bool stopped) { _isStopped = stopped; }
    /// Jumps to the mesh at `position` and forgets the destination. Fails, changing nothing, where there is no mesh.
    bool Warp(Vector3 position);

    /// The frame loop's step for all enabled agents.
    static void UpdateAll();
    static void Describe(TypeBuilder<NavAgent>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    NavFilter Filter() const;
    Vector3 Offset() const { return Vectors::Up * _baseOffset; }
    void ForgetDestination();
    bool Plan();
    void Walk(float deltaTime);
    bool IsCrossingLink() const;
    Vector3 KeepToGround(Vector3 position) const;
    float RemainingDistance(Vector3 position) const;
    void TurnTowards(Vector3 heading, float deltaTime);

    int _agentType = 0;
    float _speed = 3.5f;
    float _angularSpeed = 120.0f;  // degrees a second
    float _acceleration = 8.0f;
    float _stoppingDistance = 0.0f;
    float _baseOffset = 0.0f;  // the object's height above the mesh
    bool _turnsObject = true;

    std::uint32_t _areaMask = ~0u;
    bool _isStopped = false;
    float _currentSpeed = 0.0f;
    std::optional<Vector3> _destination;
    NavPath _path;
    std::size_t _nextCorner = 0;
    int _plannedRevision = 0;  // of the world; the path is planned again when that has changed
};

}  // namespace engine
