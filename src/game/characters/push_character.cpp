/*
 * Passes part of a character's move on to the navigator of the character it runs into. The hit
 * object must be on a character physics layer and carry a navigator; otherwise the contact is
 * ignored.
 */
#include "game/characters/push_character.h"

#include "battle/layer.h"
#include "engine/data/type_builder.h"
#include "engine/physics/character_controller.h"
#include "library/navigation/navigator.h"

#include <algorithm>

namespace game {

using namespace engine;

void PushCharacter::Describe(TypeBuilder<PushCharacter>& type)
{
    type.Expects<library::Navigator>();
}

void PushCharacter::OnCreate()
{
    _navigationAgent = RequireComponent<library::Navigator>();
}

void PushCharacter::OnControllerHit(const ControllerHit& hit)
{
    if (!hit.Collider)
        return;
    SceneObject& other = hit.Collider->GetObject();
    if (!battle::Layer::Contains(battle::Layer::MaskCharacterPhysic(), other.Layer()))
        return;
    // Only a navigator on the hit object itself counts.
    library::Navigator* otherNavigator = other.GetComponent<library::Navigator>();
    if (!otherNavigator)
        return;

    const Vector3 direction = Normalized(_navigationAgent->Motion());
    // For a move of 0.5, a head-on hit has a share of 1 and pushes by 0.5; a dot product of 0.04
    // is raised to 0.1 and pushes by 0.05.
    const float share = std::max(Dot(direction, -hit.Normal), LeastPushShare);
    // Added to the motion the other already has, so it does not replace its own movement.
    otherNavigator->SetMotion(otherNavigator->Motion() - hit.Normal * (hit.MoveLength * share));
}

}  // namespace game
