/*
 * Turns orders given as positions into orders on a transform, by moving one internal target object
 * and passing it to the overloads that subclasses implement. That object is made in OnCreate,
 * reused for each such order and destroyed with the navigator.
 */
#include "library/navigation/navigator.h"

#include "library/navigation/navigation.h"

namespace library {

using namespace engine;

void Navigator::SetDirection(Vector3 direction)
{
    // The length is tested before the vector is flattened, on purpose.
    if (SqrLength(direction) < 1e-5f)
        return;
    SetRotation(LookRotation({direction.x, 0.0f, direction.z}));
}

void Navigator::MoveTo(Vector3 position, bool usesPathfinding)
{
    // Every position order shares this target, so a new one also shifts the target of an earlier
    // one.
    _targetInternal->SetPosition(position);
    MoveTo(*_targetInternal, usesPathfinding);
}

void Navigator::LookAt(Vector3 targetPosition, bool autoStop)
{
    _targetInternal->SetPosition(targetPosition);
    LookAt(*_targetInternal, autoStop);
}

void Navigator::OnCreate()
{
    if (!_targetInternal)
        _targetInternal = SceneObject::Create(Name() + "_MoveTarget").GetTransform();
    // Kept outside the character's own hierarchy, so the target doesn't move along with the
    // character.
    _targetInternal->SetParent(&Navigation::Instance().TargetsTransform());
}

void Navigator::OnDestroy()
{
    // Destroying the character doesn't take the target with it, because its parent belongs to
    // Navigation.
    if (_targetInternal)
        Destroy(_targetInternal->GetObject());
}

}  // namespace library
