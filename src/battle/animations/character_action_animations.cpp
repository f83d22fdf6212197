/*
 * Looks up an action state's timing by its id, and describes the same items to the type system
 * under the states' names. Both walk the one table Slots, so a new item needs a row there to be
 * found and to be described.
 */
#include "battle/animations/character_action_animations.h"

#include "battle/animator_hash.h"
#include "engine/data/type_builder.h"

namespace battle {

using namespace engine;

namespace {

using Table = CharacterActionAnimations;

/// An item has the name of its state.
struct Slot {
    std::string_view Name;
    Table::Item Table::*Item;
    std::optional<int> ChannelId;
    // Hashed from Name, so Name has to stay declared before it, since members are initialised in
    // order of declaration.
    int Id = AnimationId(Name);
};

constexpr Slot Slots[] = {
    {"LightHold", &Table::LightHold},
    {"Light1", &Table::Light1},
    {"Light2", &Table::Light2},
    {"Light3", &Table::Light3},
    {"HeavyHold", &Table::HeavyHold},
    {"Heavy1", &Table::Heavy1},
    {"Heavy2", &Table::Heavy2},
    {"Heavy3", &Table::Heavy3},
    {"AccurateHold", &Table::AccurateHold},
    {"Accurate1", &Table::Accurate1},
    {"Accurate2", &Table::Accurate2},
    {"Accurate3", &Table::Accurate3},
    {"SpinHold", &Table::SpinHold},
    {"Spin", &Table::Spin, AnimatorHash::SpinChannel},
    {"GroundHold", &Table::GroundHold},
    {"Ground", &Table::Ground},
    {"AerialHold", &Table::AerialHold},
    {"Aerial", &Table::Aerial},
    {"ThrowMagic", &Table::ThrowMagic, AnimatorHash::ThrowMagicChannel},
    {"UseMagic", &Table::UseMagic, AnimatorHash::UseMagicChannel},
    {"ThrowItem", &Table::ThrowItem},
    {"UseItem", &Table::UseItem, AnimatorHash::UseItemChannel},
    {"Jump", &Table::Jump},
    {"JumpAttack", &Table::JumpAttack},
    {"JumpBack", &Table::JumpBack},
    {"Roll", &Table::Roll},
    {"Dash", &Table::Dash},
    {"Charge", &Table::Charge},
};

}  // namespace

// With a ratio of 1 the whole clip lasts just as long as the action's duration.
const CharacterActionAnimations::Item CharacterActionAnimations::Empty{.Ratio = 1.0f};

const CharacterActionAnimations::Item& CharacterActionAnimations::GetInfo(int id) const
{
    for (const Slot& slot : Slots) {
        // An empty ChannelId equals no id, so a row without a channel state matches by its own id
        // alone. SpinChannel, say, finds Spin's item.
        if (slot.Id == id || slot.ChannelId == id)
            return this->*slot.Item;
    }
    return Empty;
}

void CharacterActionAnimations::Item::Describe(TypeBuilder<Item>& type)
{
    type.Field("Ratio", &Item::Ratio);
    type.Field("PauseProceduralAnimations", &Item::PauseProceduralAnimations);
}

void CharacterActionAnimations::Describe(TypeBuilder<CharacterActionAnimations>& type)
{
    for (const Slot& slot : Slots)
        type.Field(slot.Name, slot.Item);
}

}  // namespace battle
