#pragma once

#include "game/interactable/interactable.h"

namespace game {

/// A character to talk to. It writes a line to the log when an interaction with it begins, and one when it ends.
class NPCInteractable final : public Interactable {
public:
    void OnBeginInteract(GameCharacter& character) override;
    void OnEndInteract(GameCharacter& character) override;

    static void Describe(engine::TypeBuilder<NPCInteractable>& type);
};

}  // namespace game
