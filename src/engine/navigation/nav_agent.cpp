/*
 * Walks agents along paths over the navigation mesh. Enabled agents are listed in NavWorld, and
 * UpdateAll moves each one by the frame's time. SetDestination stores the goal and plans at once;
 * Walk plans again when the world's revision differs from the one the path was planned for. Paths
 * lie on the mesh, so Offset() is taken off the object's position before any query and added back
 * when it is moved.
 */
#include "engine/navigation/nav_agent.h"

#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_settings.h"
#include "engine/navigation/nav_world.h"

#include <algorithm>

namespace engine {

void NavAgent::Describe(TypeBuilder<NavAgent>& type)
{
    type.Field("_agentType", &NavAgent::_agentType);
    type.Field("_speed", &NavAgent::_speed);
    type.Field("_angularSpeed", &NavAgent::_angularSpeed);
    type.Field("_acceleration", &NavAgent::_acceleration);
    type.Field("_stoppingDistance", &NavAgent::_stoppingDistance);
    type.Field("_baseOffset", &NavAgent::_baseOffset);
    type.Field("_turnsObject", &NavAgent::_turnsObject);
}

void NavAgent::UpdateAll()
{
    const float deltaTime = Time::Delta();
    for (const Ref<NavAgent>& agent : NavWorld::Get().Agents)
        agent->Walk(deltaTime);
}

void NavAgent::SetAreaMask(std::uint32_t mask)
{
    _areaMask = mask;
    // Zero marks the path as out of date, so that Walk plans with the new mask. This relies on the
    // world's revision not being zero.
    _plannedRevision = 0;
}

bool NavAgent::SetDestination(Vector3 destination)
{
    if (!IsActiveAndEnabled())
        return false;
    _destination = destination;
    // The destination stays set even if no path is found, so a later change of revision tries
    // again.
    return Plan();
}

bool NavAgent::Warp(Vector3 position)
{
    const float reach = At(NavSettings::Get().AgentTypes(), _agentType).Height * 0.5f;
    NavHit hit;
    if (!NavMesh::Sample(position - Offset(), reach, Filter(), hit))
        return false;
    GetTransform().SetPosition(hit.Position + Offset());
    // Only a successful warp drops the destination; the old path would start from the wrong place.
    ForgetDestination();
    return true;
}

void NavAgent::OnEnable()
{
    NavWorld::Get().Agents.emplace_back(this);
}

void NavAgent::OnDisable()
{
    std::erase(NavWorld::Get().Agents, Ref(*this));
    ForgetDestination();
}

void NavAgent::ForgetDestination()
{
    _destination.reset();
    _currentSpeed = 0.0f;
    // With no corner reached, the agent no longer counts as crossing a link, although the old path
    // is still stored.
    _nextCorner = 0;
}

NavFilter NavAgent::Filter() const
{
    NavFilter filter(_agentType, _areaMask);
    // Costs are read afresh for each query and go by area index, so Costs needs room for every
    // area in the settings.
    std::ranges::transform(NavSettings::Get().Areas(), filter.Costs.begin(), &NavArea::Cost);
    return filter;
}

bool NavAgent::Plan()
{
    // A path planned from the middle of a link would lead back: the old path holds until the agent is across.
    if (IsCrossingLink()) {
        // Walk finds the mismatch every frame and calls back here until the link is behind the
        // agent, and only then is a path to the latest destination sought.
        _plannedRevision = 0;
        return true;
    }

    const Vector3 position = GetTransform().Position() - Offset();
    const bool isFound = NavMesh::FindPath(position, *_destination - Offset(), Filter(), _path);
    _nextCorner = 0;
    // Recorded even when the search fails, so that it is not repeated each frame while the world
    // stays the same.
    _plannedRevision = NavWorld::Get().Revision;
    return isFound;
}

void NavAgent::Walk(float deltaTime)
{
    if (!_destination || _isStopped) {
        _currentSpeed = 0.0f;
        return;
    }
    if (_plannedRevision != NavWorld::Get().Revision)
        Plan();

    const Vector3 start = GetTransform().Position() - Offset();
    const float remaining = std::max(RemainingDistance(start) - _stoppingDistance, 0.0f);
    // The highest speed from which the agent can still brake in the distance left, from v * v = 2
    // * a * s: an acceleration of 8 with 1 to go allows 4.
    const float brakingSpeed = std::sqrt(2.0f * _acceleration * remaining);
    _currentSpeed = std::min({_currentSpeed + _acceleration * deltaTime, _speed, brakingSpeed});

    Vector3 position = start;
    // One step may pass several corners. With 0.5 to go and a corner 0.2 away, the agent reaches
    // it and spends the other 0.3 towards the next.
    for (float step = std::min(_currentSpeed * deltaTime, remaining);
         step > 0.0f && _nextCorner < _path.Corners.size();) {
        const Vector3 corner = _path.Corners[_nextCorner];
        const float distance = Distance(position, corner);
        position = MoveTowards(position, corner, step);
        // Goes negative when the corner is further than the step, which ends the loop without
        // counting the corner as reached.
        step -= distance;
        if (step >= 0.0f)
            ++_nextCorner;
    }
    if (position == start)
        return;

    GetTransform().SetPosition(KeepToGround(position) + Offset());
    if (_turnsObject)
        TurnTowards(position - start, deltaTime);
}

bool NavAgent::IsCrossingLink() const
{
    // A link is being crossed once its start is reached and its end comes next: a start at corner
    // 2 matches while _nextCorner is 3.
    return std::ranges::any_of(_path.LinkStarts, [this](std::size_t corner) { return corner + 1 == _nextCorner; });
}

Vector3 NavAgent::KeepToGround(Vector3 position) const
{
    // Corners mark only the turns, so between two of them the ground may rise and fall.
    NavHit hit;
    // Only the height is taken, so the sample cannot pull the agent sideways off its path. On a
    // link the height follows the straight line between its ends.
    if (!IsCrossingLink() && _nextCorner > 0 && NavMesh::Sample(position, 1.0f, Filter(), hit))
        position.y = hit.Position.y;
    return position;
}

float NavAgent::RemainingDistance(Vector3 position) const
{
    float distance = 0.0f;
    // The exchange hands over the previous point and moves `position` on to this corner, so the
    // legs add up. A finished path gives 0, which brings the agent to rest.
    for (std::size_t i = _nextCorner; i < _path.Corners.size(); ++i)
        distance += Distance(std::exchange(position, _path.Corners[i]), _path.Corners[i]);
    return distance;
}

void NavAgent::TurnTowards(Vector3 heading, float deltaTime)
{
    // Flattened so that a slope does not tilt the object; a purely vertical move leaves no heading
    // and keeps the rotation.
    heading = Normalized(Vector3(heading.x, 0.0f, heading.z));
    if (heading != Vectors::Zero)
        GetTransform().SetRotation(
            RotateTowards(GetTransform().Rotation(), LookRotation(heading), _angularSpeed * deltaTime));
}

}  // namespace engine
