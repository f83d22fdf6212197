/*
 * Keeps the path that the steering follows, and watches for progress along it. While pathfinding
 * is on, UpdatePathfinding requests a search about every 0.2 seconds, and EvaluatePathfinding runs
 * it and copies the result into a fixed array. The steering asks for NextMoveCorner and advances
 * the index itself, so corners, count and index have to be replaced together. The stuck check
 * shares the search's interval. Depenetration is separate: a routine that slides the character
 * back onto the mesh.
 */
#include "library/navigation/character_controller_navigator.h"

#include "engine/core/error.h"
#include "engine/core/time.h"
#include "library/navigation/navigation.h"
#include "library/navigation/navigation_off_mesh_link.h"
#include "library/utils/vector3_utils.h"

#include <algorithm>

namespace library {

using namespace engine;

namespace {

/// Less than this since the last check is no progress.
struct ProgressThreshold {
    float SqrDistance;
    float Degrees;
};

// The distances are squared: about 0.07 units here, and about 0.39 on a broken path.
constexpr ProgressThreshold OnCompletePath{0.005f, 2.5f};
// Two rotations are at most 180 degrees apart, so on a broken path turning alone is never
// progress.
constexpr ProgressThreshold OnBrokenPath{0.15f, 360.0f};

// In seconds.
constexpr float PathInterval = 0.2f;
constexpr float StuckDelay = 0.25f;
constexpr float StandingGrace = 1.0f;
constexpr float UnstuckingDuration = 1.0f;
constexpr float DepenetrationSmoothTime = 0.1f;

constexpr float SqrDepenetrationDistance = 0.01f;

}  // namespace

// The last corner is deliberately never steered at, even on a partial path: the target's live position takes its place.
bool CharacterControllerNavigator::IsHeadingForCorner() const
{
    // Of four corners, those at index 1 and 2 are steered at, and index 3 gives way to the target.
    return UsesPathfinding() && !HoldPosition() && _navMeshPathCornerIndex < _navMeshPathCornerCount - 1;
}

Vector3 CharacterControllerNavigator::NextMoveCorner() const
{
    return IsHeadingForCorner() ? _navMeshPathCorner[_navMeshPathCornerIndex] : TargetPosition();
}

int CharacterControllerNavigator::PathCornerCount() const
{
    return _navMeshPathCornerCount > 0 ? _navMeshPathCornerCount - _navMeshPathCornerIndex : 0;
}

std::span<const Vector3> CharacterControllerNavigator::RemainingCorners() const
{
    // A negative count would turn into a huge unsigned length in subspan.
    if (PathCornerCount() <= 0)
        return {};
    return std::span(_navMeshPathCorner).subspan(_navMeshPathCornerIndex, PathCornerCount());
}

float CharacterControllerNavigator::PathLength() const
{
    float length = 0.0f;
    Vector3 point = PositionCenter();
    // The exchange hands over the start of this leg and stores its end as the start of the next.
    for (const Vector3& corner : RemainingCorners())
        length += Vector3Utils::DistanceXZ(std::exchange(point, corner), corner);
    return length;
}

NavigationOffMeshLink* CharacterControllerNavigator::GetOffMeshLink() const
{
    return _offMeshLink.Get();
}

void CharacterControllerNavigator::UpdatePathfinding()
{
    if (!UsesPathfinding())
        return;
    _pathfindingUpdateTimeLeft -= Time::Delta();
    if (_pathfindingUpdateTimeLeft > 0.0f)
        return;
    // Set rather than added to: a slow frame leaves no backlog of searches, and the initial minus
    // infinity would otherwise never go away.
    _pathfindingUpdateTimeLeft = PathInterval;
    Navigation::Instance().RequestCalculation(*this);
    if (UsesUnstucking())
        DetectStuck();
}

void CharacterControllerNavigator::DetectStuck()
{
    const float now = Time::Now();
    if (IsUnstucking()) {
        if (now - _stuckTime >= UnstuckingDuration)
            SetIsUnstucking(false);
        return;
    }
    if (!IsMoving()) {
        // Lies in the future, so a character last seen standing at 10 seconds cannot count as
        // stuck before 11 + 0.25.
        _stuckTime = now + StandingGrace;
        return;
    }

    const ProgressThreshold threshold = PathStatus() == NavPathStatus::Complete ? OnCompletePath : OnBrokenPath;
    // Both must fall short, since on a complete path turning on the spot is progress too.
    const bool isStuck = Vector3Utils::SqrDistanceXZ(_stuckPosition, PositionCenter()) < threshold.SqrDistance &&
                         Angle(_stuckRotation, Rotation()) < threshold.Degrees;
    // The reference moves only on progress, so the small distances of a slow walk add up over
    // several checks.
    if (!isStuck) {
        ResetProgressCheck();
    } else if (now - _stuckTime >= StuckDelay) {
        _stuckTime = now;
        SetIsUnstucking(true);
    }
}

void CharacterControllerNavigator::ResetProgressCheck()
{
    _stuckPosition = PositionCenter();
    _stuckRotation = Rotation();
    _stuckTime = Time::Now();
}

void CharacterControllerNavigator::EvaluatePathfinding()
{
    // The order can end between the request and the search.
    if (!UsesPathfinding() || !_target)
        return;

    const Navigation& navigation = Navigation::Instance();
    Vector3 end = _target->Position();
    // Takes the ground position from the mesh but keeps the target's height. If no point is found,
    // the target's own position serves.
    if (NavHit hit; navigation.SamplePosition(end, hit, *this))
        end = {hit.Position.x, end.y, hit.Position.z};
    navigation.CalculatePath(*this, end, _navMeshPath);

    _navMeshPathCornerCount = std::min(Count(_navMeshPath.Corners), MaxCorners);
    const std::span<Vector3> corners = std::span(_navMeshPathCorner).first(_navMeshPathCornerCount);
    for (std::size_t i = 0; i < corners.size(); ++i)
        corners[i] = {_navMeshPath.Corners[i].x, 0.0f, _navMeshPath.Corners[i].z};
    // The first corner is where the path starts, so following begins at the second, unless the
    // link that the character is in chooses another.
    _navMeshPathCornerIndex = _offMeshLink ? _offMeshLink->GetNextCornerIndex(corners, PositionCenter()) : 1;
    RaisePathChanged();
}

Vector3 CharacterControllerNavigator::GetPredictedPosition(float time) const
{
    if (_hasNoCharacterController || !IsMoving())
        return PositionCenter();
    // Uses the measured speed, so a character that is blocked is predicted to stay about where it
    // is.
    const float distance = time * ActualSpeed();
    const Vector3 candidate =
        UsesPathfinding() ? PointAlongPath(distance) : PositionCenter() + GetDirection() * distance;
    return Navigation::Instance().SamplePosition(candidate, *this);
}

Vector3 CharacterControllerNavigator::PointAlongPath(float distance) const
{
    Vector3 point = PositionCenter();
    for (const Vector3& corner : RemainingCorners()) {
        const float leg = Vector3Utils::DistanceXZ(point, corner);
        // For a distance of 5 over legs of 3 and 4, the first leaves 2 and the result is halfway
        // along the second. The strict comparison also keeps a leg of length 0 out of the
        // division.
        if (leg > distance)
            return point + (corner - point) * distance / leg;
        distance -= leg;
        point = corner;
    }
    return TargetPosition();
}

void CharacterControllerNavigator::DepenetrateCharacter()
{
    if (!Navigation::HasInstance())
        return;
    const Vector3 targetPoint = Navigation::Instance().SamplePosition(PositionCenter(), *this);
    // Within 0.1 units on the ground is close enough.
    if (Vector3Utils::SqrDistanceXZ(PositionCenter(), targetPoint) >= SqrDepenetrationDistance)
        StartRoutine(Depenetrate(targetPoint));
}

Routine CharacterControllerNavigator::Depenetrate(Vector3 targetPoint)
{
    // Smoothed apart from the real position, so whatever else moves the character meanwhile is
    // overwritten by the next step.
    Vector3 point = PositionCenter();
    Vector3 velocity = Vectors::Zero;
    while (Vector3Utils::SqrDistanceXZ(PositionCenter(), targetPoint) >= SqrDepenetrationDistance) {
        point = SmoothDamp(point, targetPoint, velocity, DepenetrationSmoothTime, Infinity, Time::Delta());
        SetPositionCenter(point);
        co_await NextStep();
    }
    // Closes the last 0.1 units, and settles the height, which the loop does not check.
    SetPositionCenter(targetPoint);
}

}  // namespace library
