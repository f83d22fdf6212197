#pragma once

#include "engine/core/object.h"

namespace battle {

/// The timing of each of a character's action states. The clips themselves are its animator controller's.
struct CharacterActionAnimations {
    struct Item {
        /// The share of the clip that has played when the action's duration is over: where the blow falls.
        float Ratio = 0.5f;
        bool PauseProceduralAnimations = false;

        static void Describe(engine::TypeBuilder<Item>& type);
    };

    /// For a state without an item of its own.
    static const Item Empty;

    Item LightHold, Light1, Light2, Light3;
    Item HeavyHold, Heavy1, Heavy2, Heavy3;
    Item AccurateHold, Accurate1, Accurate2, Accurate3;
    Item SpinHold, Spin;
    Item GroundHold, Ground;
    Item AerialHold, Aerial;
    Item ThrowMagic, UseMagic, ThrowItem, UseItem;
    Item Jump, JumpAttack, JumpBack, Roll, Dash, Charge;

    /// By a state's id. A channel state shares the item of its base kind.
    const Item& GetInfo(int id) const;

    static void Describe(engine::TypeBuilder<CharacterActionAnimations>& type);
};

}  // namespace battle
