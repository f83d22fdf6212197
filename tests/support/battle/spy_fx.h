#pragma once

#include "battle/fx/battle_actor_fx.h"

#include <algorithm>

namespace support {

/// An actor's FX that keeps what effects have asked of it.
class SpyFX final : public battle::BattleActorFX {
public:
    /// As a child of a test actor: a body 2 units tall.
    static constexpr std::string_view Child = R"("Body": {"components": {"SpyFX": {"_height": 2}}})";

    float Altitude = 0.0f;
    int InvisibleCount = 0;
    std::vector<std::shared_ptr<battle::MaterialOverrideFX>> Overrides;

    float ActualAltitude() const override { return Altitude; }
    void SetInvisible(bool value) override { InvisibleCount += value ? 1 : -1; }

    void AddMaterialOverride(const std::shared_ptr<battle::MaterialOverrideFX>& record) override
    {
        Overrides.push_back(record);
    }

    void RemoveMaterialOverride(const std::shared_ptr<battle::MaterialOverrideFX>& record) override
    {
        if (const auto entry = std::find(Overrides.begin(), Overrides.end(), record); entry != Overrides.end())
            Overrides.erase(entry);
    }
};

}  // namespace support
