#pragma once

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

/// The level that each upgrade has reached. The save record and the Upgrade component share one.
struct UpgradeData {
    int ArrowLevel = 0;
    int CannonLevel = 0;
    int SummonLevel = 0;
    int FlameAreaLevel = 0;
    int LightningStrikeLevel = 0;
    int EnergyLevel = 0;
    int MergeLevel = 0;

    static void Describe(engine::TypeBuilder<UpgradeData>& type);
};

}  // namespace game
