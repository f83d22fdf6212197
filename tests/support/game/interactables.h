#pragma once

#include "battle/battle_actor.h"
#include "engine/data/type_builder.h"
#include "engine/data/type_registry.h"
#include "game/interactable/battle_hit_interactable.h"
#include "game/interactable/target_interactable.h"
#include "game/register.h"

#include <vector>

namespace support {

/// A crate that takes `_strength` hits, then falls over and can be hit no more.
class Crate final : public game::BattleHitInteractable {
public:
    /// The source of each hit taken, in order; null for a hit without one.
    std::vector<engine::Ref<battle::BattleActor>> Hits;

    int HitCount() const { return static_cast<int>(Hits.size()); }
    bool HasFallen() const { return HitCount() >= _strength; }

    void ApplyHit(battle::BattleActor* source) override
    {
        Hits.emplace_back(source);
        if (HitCount() != _strength)
            return;
        SetHittable(false);
        GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    }

    static void Describe(engine::TypeBuilder<Crate>& type)
    {
        type.Base<game::BattleHitInteractable>();
        type.Field("_strength", &Crate::_strength);
    }

private:
    int _strength = 3;
};

/// A spot to stand on, which counts the interactions that the player begins and ends there.
class Spot final : public game::TargetInteractable {
public:
    int Begins = 0;
    int Ends = 0;

    static void Describe(engine::TypeBuilder<Spot>& type) { type.Base<game::TargetInteractable>(); }

protected:
    void OnBeginPlayerInteract() override
    {
        TargetInteractable::OnBeginPlayerInteract();
        ++Begins;
    }
    void OnEndPlayerInteract() override
    {
        TargetInteractable::OnEndPlayerInteract();
        ++Ends;
    }
};

/// The game's types, the crate and the spot.
inline void RegisterGameWithInteractables(engine::TypeRegistry& types)
{
    game::RegisterGame(types);
    types.Add<Crate, Spot>();
}

}  // namespace support
