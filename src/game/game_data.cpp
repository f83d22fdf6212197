/*
 * Turns a player's progress into JSON and back, and describes its members to the type system. One
 * table pairs each upgrade's key with its member, and the description, the reader and the writer
 * all loop over it, so an upgrade added there takes part in all three. The other members are
 * listed by hand in each place. Their keys must agree between FromJson and ToJson, or a saved
 * value is passed over on loading.
 */
#include "game/game_data.h"

#include "engine/data/data_node.h"
#include "engine/data/type_builder.h"

namespace game {

using namespace engine;

namespace {

struct UpgradeLevel {
    std::string_view Name;
    // A pointer to member names the field without an object, so one table serves any UpgradeData.
    int UpgradeData::*Member;
};

constexpr UpgradeLevel UpgradeLevels[] = {
    {"ArrowLevel", &UpgradeData::ArrowLevel},
    {"CannonLevel", &UpgradeData::CannonLevel},
    {"SummonLevel", &UpgradeData::SummonLevel},
    {"FlameAreaLevel", &UpgradeData::FlameAreaLevel},
    {"LightningStrikeLevel", &UpgradeData::LightningStrikeLevel},
    {"EnergyLevel", &UpgradeData::EnergyLevel},
    {"MergeLevel", &UpgradeData::MergeLevel},
};

/// Unlike the loader of assets, a save passes over members that it does not know: a newer version may have written it.
template <class T>
void ReadMember(const DataNode& map, std::string_view key, T& value, DataReader& reader)
{
    if (const DataNode* member = map.Find(key))
        reader.Within(key, *member, [&] { ReadValue(value, *member, reader); });
}

void RefuseNegative(std::string_view key, int value)
{
    if (value < 0)
        Fail("{} is {}, and may not be negative", key, value);
}

}  // namespace

void UpgradeData::Describe(TypeBuilder<UpgradeData>& type)
{
    for (const UpgradeLevel& level : UpgradeLevels)
        type.Field(level.Name, level.Member);
}

// SaveDate and Version are not described here; they pass only through the JSON functions.
void GameData::Describe(TypeBuilder<GameData>& type)
{
    type.Field("Coin", &GameData::Coin);
    type.Field("MapIndex", &GameData::MapIndex);
    type.Field("UnlockedMapCount", &GameData::UnlockedMapCount);
    type.Field("Upgrade", &GameData::Upgrade);
    type.Field("LevelsCompleted", &GameData::LevelsCompleted);
    type.Field("AppRatingRequestIteration", &GameData::AppRatingRequestIteration);
    type.Field("AppRatingRequestTimeLeft", &GameData::AppRatingRequestTimeLeft);
}

GameData GameData::FromJson(std::string_view json)
{
    const DataNode root = DataNode::Parse(json);
    // Starts from the defaults of the struct and not from the preset: a save without
    // UnlockedMapCount loads as 1.
    GameData data;
    DataReader reader("the save");
    reader.Guard([&] {
        if (const DataNode* date = root.Find("SaveDate"))
            ReadMember(*date, "Ticks", data.SaveDate.Ticks, reader);
        ReadMember(root, "Version", data.Version, reader);
        ReadMember(root, "Coin", data.Coin, reader);
        ReadMember(root, "MapIndex", data.MapIndex, reader);
        ReadMember(root, "UnlockedMapCount", data.UnlockedMapCount, reader);
        // For an absent or null Upgrade the default object stays in place, so the pointer remains
        // valid for the code that dereferences it.
        if (const DataNode* upgrade = root.Find("Upgrade"); upgrade && !upgrade->IsNull()) {
            for (const UpgradeLevel& level : UpgradeLevels)
                ReadMember(*upgrade, level.Name, *data.Upgrade.*level.Member, reader);
        }
        ReadMember(root, "LevelsCompleted", data.LevelsCompleted, reader);
        ReadMember(root, "AppRatingRequestIteration", data.AppRatingRequestIteration, reader);
        ReadMember(root, "AppRatingRequestTimeLeft", data.AppRatingRequestTimeLeft, reader);

        // Zero passes, while -1 fails with "MapIndex is -1, and may not be negative". Coin and
        // LevelsCompleted are taken as they stand.
        RefuseNegative("MapIndex", data.MapIndex);
        RefuseNegative("UnlockedMapCount", data.UnlockedMapCount);
    });
    return data;
}

std::string GameData::ToJson() const
{
    DataNode root = DataNode::MakeMap();
    root.Set("SaveDate", DataNode::MakeMap()).Set("Ticks", SaveDate.Ticks);
    root.Set("Version", Version);
    root.Set("Coin", Coin);
    root.Set("MapIndex", MapIndex);
    root.Set("UnlockedMapCount", UnlockedMapCount);
    DataNode& upgrade = root.Set("Upgrade", DataNode::MakeMap());
    // Upgrade must not be null here. The unary * binds tighter than .*, so the pointer is
    // dereferenced first and the member picked from the result.
    for (const UpgradeLevel& level : UpgradeLevels)
        upgrade.Set(level.Name, *Upgrade.*level.Member);
    root.Set("LevelsCompleted", LevelsCompleted);
    root.Set("AppRatingRequestIteration", AppRatingRequestIteration);
    root.Set("AppRatingRequestTimeLeft", static_cast<double>(AppRatingRequestTimeLeft));
    return root.ToJson();
}

}  // namespace game
