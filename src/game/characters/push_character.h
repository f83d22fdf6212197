#pragma once

#include "engine/scene/component.h"

namespace library {
class Navigator;
}

namespace game {

/// Lets a character shove others aside: when its controller runs into another character while moving, that one's
/// navigator gets a displacement away from the contact.
///
/// A push along the direction of travel is the whole length of the move; a glancing one, or one while standing, a
/// tenth of it.
class PushCharacter final : public engine::Component {
public:
    static constexpr float LeastPushShare = 0.1f;

    static void Describe(engine::TypeBuilder<PushCharacter>& type);

protected:
    void OnCreate() override;
    void OnControllerHit(const engine::ControllerHit& hit) override;

private:
    engine::Ref<library::Navigator> _navigationAgent;
};

}  // namespace game
