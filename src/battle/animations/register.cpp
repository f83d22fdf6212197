/*
 * Adds the character animation component, its info asset and its state machine behaviour to the
 * registry it is given.
 */
#include "battle/animations/character_animation.h"
#include "battle/animations/character_animation_info.h"
#include "battle/animations/character_state_machine.h"
#include "engine/data/type_registry.h"

namespace battle {

void RegisterCharacterAnimations(engine::TypeRegistry& types)
{
    types.Add<CharacterAnimation>();
    types.Add<CharacterAnimationInfo>();
    types.Add<CharacterStateMachine>();
}

}  // namespace battle
