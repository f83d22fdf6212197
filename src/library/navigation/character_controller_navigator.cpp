/*
 * Sets up the navigator and takes its orders, leaving fields that the frame update then acts on.
 * MoveTo and LookAt store a target and switch that update on, Stop clears both, and WarpTo places
 * the body at once. Creation has to come first because it looks for the controller; if there is
 * none, a flag turns the orders into no-ops. The carving obstacle is an object of its own, so it
 * is fetched to the character whenever carving starts.
 */
#include "library/navigation/character_controller_navigator.h"

#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/navigation/nav_settings.h"
#include "engine/physics/character_controller.h"
#include "library/navigation/navigation.h"
#include "library/utils/vector3_utils.h"

namespace library {

using namespace engine;

namespace {

constexpr float BodyHeight = 2.0f;
constexpr Vector3 BodyCenter{0.0f, 1.0f, 0.0f};
constexpr float SkinWidth = 0.05f;
// Squared: a target less than 0.02 away on the ground is not worth a move.
constexpr float SqrShortestMove = 0.0004f;
constexpr float SmallestLook = 1.0f;  // degrees

}  // namespace

void CharacterControllerNavigator::Describe(TypeBuilder<CharacterControllerNavigator>& type)
{
    type.Field("_size", &CharacterControllerNavigator::_size);
    type.Field("_isFlying", &CharacterControllerNavigator::_isFlying);
    type.Field("_moveSpeed", &CharacterControllerNavigator::_moveSpeed);
    type.Field("_turnSpeed", &CharacterControllerNavigator::_turnSpeed);
    type.Field("_useGravity", &CharacterControllerNavigator::_useGravity);
    type.Field("_gravityMultiplier", &CharacterControllerNavigator::_gravityMultiplier);
    type.Field("_maxFallingSpeed", &CharacterControllerNavigator::_maxFallingSpeed);
    type.Field("_smoothRotationTime", &CharacterControllerNavigator::_smoothRotationTime);
    type.Field("_carve", &CharacterControllerNavigator::_carve);
}

void CharacterControllerNavigator::OnCreate()
{
    Navigator::OnCreate();
    // The first search comes a frame or more after the spawn, and should find its room made.
    _navMeshPath.Corners.reserve(MaxCorners);
    _characterController = GetComponent<CharacterController>();
    _hasNoCharacterController = !_characterController;
    if (_hasNoCharacterController)
        return;
    SetUpController();
    _holdPositionInternal = false;
    CreateObstacle();
}

void CharacterControllerNavigator::SetUpController()
{
    const NavAgentType& agent = At(NavSettings::Get().AgentTypes(), static_cast<int>(_size));
    CharacterController& controller = *_characterController;
    controller.SetSkinWidth(SkinWidth);
    // One skin comes off at each end, 2 - 2 * 0.05 = 1.9, so the capsule and its skin together are
    // as tall as the obstacle.
    controller.SetHeight(BodyHeight - 2.0f * controller.SkinWidth());
    controller.SetCenter(BodyCenter);
    controller.SetSlopeLimit(agent.Slope);
    controller.SetStepOffset(agent.Climb);
    controller.SetOverlapRecovery(true);
    // The skin makes up the rest of the agent's radius.
    controller.SetRadius(agent.Radius - controller.SkinWidth());
}

void CharacterControllerNavigator::CreateObstacle()
{
    const Navigation& navigation = Navigation::Instance();
    NavObstacle& obstacle = SceneObject::Create(Name() + "_Obstacle").AddComponent<NavObstacle>();
    obstacle.SetRadius(navigation.GetAgentRadius(Size()));
    obstacle.SetHeight(BodyHeight);
    obstacle.SetCenter(BodyCenter);
    obstacle.GetTransform().SetParent(&navigation.ObstaclesTransform());
    _navMeshObstacle = obstacle;
    // Needs the stored reference, since SetCarving does nothing without an obstacle.
    SetCarving(_carve);
}

void CharacterControllerNavigator::OnEnable()
{
    // UpdatePosition uses the controller unchecked, so a character without one must not stay
    // enabled.
    if (_hasNoCharacterController) {
        SetEnabled(false);
        return;
    }
    // Pending motion and the falling speed deliberately carry over into a pooled character's next life.
    SetRotation(GetTransform().Rotation());
    // The flag is already clear after OnDisable, so this matters only when an order switched
    // pathfinding on while the component was disabled.
    SetUsesPathfinding(false);
    _smoothRotationVelocity = 0.0f;
}

void CharacterControllerNavigator::OnDisable()
{
    SetCarving(false);
    // Written directly, so unlike SetUsesPathfinding it leaves the stored corners alone.
    _usesPathfindingInternal = false;
    // A character that is pooled inside a link's volume gets no contact end.
    _offMeshLink.Reset();
}

void CharacterControllerNavigator::OnDestroy()
{
    Navigator::OnDestroy();
    // The obstacle hangs under the navigation's transform and would outlive the character.
    if (_navMeshObstacle)
        Destroy(_navMeshObstacle->GetObject());
    // Orders that still arrive are ignored from here on.
    _hasNoCharacterController = true;
}

void CharacterControllerNavigator::SetCarve(bool carve)
{
    _carve = carve;
    // Switching off acts at once. Switching on while the character moves waits until
    // SetActualSpeed sees it stand.
    if (!_hasNoCharacterController && (!carve || _actualSpeed <= CarveSpeedThreshold))
        SetCarving(carve);
}

void CharacterControllerNavigator::SetCarving(bool isCarving)
{
    // A character without a controller has no obstacle, yet OnDisable comes here regardless.
    if (!_navMeshObstacle)
        return;
    _navMeshObstacle->SetEnabled(isCarving);
    if (isCarving)
        _navMeshObstacle->GetTransform().SetPosition(PositionCenter());
}

void CharacterControllerNavigator::SetActualSpeed(float speed)
{
    const bool wasStanding = _actualSpeed <= CarveSpeedThreshold;
    const bool isStanding = speed <= CarveSpeedThreshold;
    if (_carve && isStanding != wasStanding)
        SetCarving(isStanding);
    _actualSpeed = speed;
}

void CharacterControllerNavigator::SetSize(NavigatorSize size)
{
    if (size == _size)
        return;
    _size = size;
    if (!_hasNoCharacterController && _navMeshObstacle)
        _navMeshObstacle->SetRadius(Navigation::Instance().GetAgentRadius(size));
}

void CharacterControllerNavigator::SetUsesPathfinding(bool usesPathfinding)
{
    if (usesPathfinding == _usesPathfindingInternal)
        return;
    if (usesPathfinding) {
        // Makes the next UpdatePathfinding ask for a path without waiting out the interval.
        _pathfindingUpdateTimeLeft = -Infinity;
        // A position and time left from earlier could make the first check report a character that
        // has only just set off as stuck.
        ResetProgressCheck();
        SetIsUnstucking(false);
    } else {
        // Leaves a path of a single leg, so PathCornerCount gives 2 - 1 = 1 and PathLength still
        // works when walking straight.
        _navMeshPathCorner[1] = TargetPosition();
        _navMeshPathCornerCount = 2;
        _navMeshPathCornerIndex = 1;
    }
    _usesPathfindingInternal = usesPathfinding;
}

void CharacterControllerNavigator::SetUsesUnstucking(bool usesUnstucking)
{
    _usesUnstucking = usesUnstucking;
    if (!usesUnstucking)
        SetIsUnstucking(false);
}

void CharacterControllerNavigator::SetIsUnstucking(bool isUnstucking)
{
    if (isUnstucking == _isUnstucking)
        return;
    _isUnstucking = isUnstucking;
    // The field times two things: DetectStuck sets it when unstucking starts, to measure how long
    // that lasts, and here it restarts the wait before the next one.
    if (!isUnstucking)
        _stuckTime = Time::Now();
    RaiseUnstucking();
}

Vector3 CharacterControllerNavigator::TargetPosition() const
{
    // Without a target this is the character's own place, which leaves no distance to cover.
    return _target ? _target->Position() : PositionCenter();
}

bool CharacterControllerNavigator::IsGrounded() const
{
    return _hasNoCharacterController || !_useGravity || !_characterController || _characterController->IsGrounded();
}

void CharacterControllerNavigator::MoveTo(Transform& target, bool usesPathfinding)
{
    if (_hasNoCharacterController)
        return;
    // Comes before the distance check, so the mode changes even when the order is dropped as too
    // short.
    SetUsesPathfinding(usesPathfinding);

    const Vector3 position = PositionCenter();
    const Vector3 goal(target.Position().x, position.y, target.Position().z);
    if (Vector3Utils::SqrDistanceXZ(position, goal) < SqrShortestMove) {
        // Only the target is dropped; the flags of a running order stay as they are.
        _target.Reset();
        return;
    }
    // Asked before the flags below make it true. A character already on its way keeps its corners
    // until the next search, so repeated orders do not throw its path away.
    if (!IsMoving()) {
        // Straight at the target until a path arrives.
        _navMeshPathCorner[1] = goal;
        _navMeshPathCornerCount = 2;
    }
    _target = target;
    _autoStop = true;
    _holdPositionInternal = false;
    _isUpdatingMove = true;
}

void CharacterControllerNavigator::LookAt(Transform& target, bool autoStop)
{
    if (_hasNoCharacterController)
        return;
    const Vector3 offset = target.Position() - PositionCenter();
    // A one-off look that is less than a degree away is already done. A lasting one is stored
    // regardless, because its target may move later.
    if (autoStop && Angle(GetDirection(), Vector3(offset.x, 0.0f, offset.z)) < SmallestLook)
        return;
    _target = target;
    _autoStop = autoStop;
    // Holding makes MoveOneStep turn the character without adding any motion.
    _holdPositionInternal = true;
    _isUpdatingMove = true;
}

void CharacterControllerNavigator::WarpTo(Vector3 targetPosition, Quaternion targetRotation)
{
    if (_hasNoCharacterController)
        return;
    SetPositionCenter(Navigation::Instance().SamplePosition(targetPosition, *this));
    SetRotation(targetRotation);
    // The next UpdatePosition then drops the pending motion instead of moving the controller by it
    // from the new place.
    _warped = true;
}

void CharacterControllerNavigator::Stop()
{
    if (_hasNoCharacterController)
        return;
    _isUpdatingMove = false;
    _autoStop = true;
    _holdPositionInternal = false;
    // Cleared before pathfinding is switched off, so the single leg that this leaves ends at the
    // character itself.
    _target.Reset();
    // IsUnstucking deliberately stays set until pathfinding is next switched on.
    SetUsesPathfinding(false);
}

}  // namespace library
