#pragma once

#include "engine/scene/component.h"

namespace engine {
class BoxCollider;
class CapsuleCollider;
}  // namespace engine

namespace battle {

class CharacterAreaHit;

/// Gives the damage volumes on its object a hit area shaped as a box minus a capsule.
///
/// It forwards the actors' invariant colliders only, so the volumes must ignore the character radius.
class OuterRoundedCornerTrigger final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<OuterRoundedCornerTrigger>& type);

protected:
    void OnCreate() override;

private:
    class ColliderListener;

    /// A collider inside one of the two. The physics sends no leave for one that is destroyed, switched off or
    /// deactivated, so a member lasts only for the active period of the collider's object in which it came.
    struct Member {
        engine::Ref<engine::Collider> Collider;
        std::uint32_t ActivePeriod = 0;

        bool IsGone() const;
    };
    using Members = std::vector<Member>;

    void OnBoxContact(engine::Collider& other, bool isInside);
    void OnCapsuleContact(engine::Collider& other, bool isInside);
    void ForgetEarlierUse();
    void Forward(engine::Collider& other, bool isInside) const;

    engine::Ref<engine::CapsuleCollider> _capsuleCollider;
    engine::Ref<engine::BoxCollider> _boxCollider;

    Members _capsuleEnteredCharacters;
    Members _boxEnteredCharacters;
    std::uint32_t _activePeriod = 0;  // the one that the two lists belong to
    std::vector<engine::Ref<CharacterAreaHit>> _characterAreaHits;
};

}  // namespace battle
