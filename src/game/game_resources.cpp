/*
 * Hands out the designer-made lists and, on awake, derives two things from them: a table from item
 * id to item, and the default DPS that each cube ability keeps. Lookups by rank count from 1 and
 * subtract 1 for the index. GetItemData finds nothing until OnAwake has filled the table, and the
 * DPS sum in Game reads the values stored there, so both need it to have run.
 */
#include "game/game_resources.h"

#include "battle/battle_actor.h"
#include "battle/fx/poolable_particle_fx.h"
#include "engine/data/type_builder.h"
#include "engine/rendering/material.h"
#include "engine/rendering/mesh.h"
#include "engine/rendering/shader.h"
#include "engine/rendering/sprite.h"
#include "game/battle/cube_ability.h"
#include "game/battle/cube_unit.h"
#include "game/fx/environment_lighting.h"
#include "game/items/item_data.h"
#include "game/items/poolable_object.h"
#include "game/map/map.h"
#include "game/ui/ui_text_popup.h"
#include "library/pooling/pool.h"

namespace game {

using namespace engine;
using battle::BattleActor;

namespace {

constexpr int PreloadedTextPopups = 10;

}  // namespace

void GameResources::Describe(TypeBuilder<GameResources>& type)
{
    // These strings are the keys of the stored asset. The loader of assets does not pass over
    // unknown members, so a key renamed here must be renamed in the asset too.
    type.Field("_maps", &GameResources::_maps);
    type.Field("_previewsMap", &GameResources::_previewsMap);
    type.Field("_environments", &GameResources::_environments);
    type.Field("_cubeUnits", &GameResources::_cubeUnits);
    type.Field("_cubeMaterials", &GameResources::_cubeMaterials);
    type.Field("_cubeMeshes", &GameResources::_cubeMeshes);
    type.Field("_cubeSurfaceColors", &GameResources::_cubeSurfaceColors);
    type.Field("_cubeAbilities", &GameResources::_cubeAbilities);
    type.Field("_fastEnemies", &GameResources::_fastEnemies);
    type.Field("_shieldEnemies", &GameResources::_shieldEnemies);
    type.Field("_strongEnemies", &GameResources::_strongEnemies);
    type.Field("_weakEnemies", &GameResources::_weakEnemies);
    type.Field("_rankUpgradeCosts", &GameResources::_rankUpgradeCosts);
    type.Field("_moneyData", &GameResources::_moneyData);
    type.Field("_itemDatas", &GameResources::_itemDatas);
    type.Field("_poolableObject", &GameResources::_poolableObject);
    type.Field("_woodCuttingFX", &GameResources::_woodCuttingFX);
    type.Field("_treeCutFX", &GameResources::_treeCutFX);
    type.Field("_treeFallFX", &GameResources::_treeFallFX);
    type.Field("_miningFX", &GameResources::_miningFX);
    type.Field("_fatiguedTextColor", &GameResources::_fatiguedTextColor);
    type.Field("_fullTextColor", &GameResources::_fullTextColor);
    type.Field("_spriteColorMaterial", &GameResources::_spriteColorMaterial);
    type.Field("_seeThroughMaterial", &GameResources::_seeThroughMaterial);
    type.Field("_slimeDeformShader", &GameResources::_slimeDeformShader);
    type.Field("_moneyToItemCount", &GameResources::_moneyToItemCount);
    type.Field("_textPopupWorldspacePrefab", &GameResources::_textPopupWorldspacePrefab);
}

BattleActor& GameResources::GetEnemy(EnemyType type, int rank) const
{
    // Rank 3 reads index 2. In a list of three, rank 4 would ask for index 3 and fails.
    return *At(EnemiesOf(type), rank - 1);
}

const GameResources::List<BattleActor>& GameResources::EnemiesOf(EnemyType type) const
{
    switch (type) {
    case EnemyType::Fast: return _fastEnemies;
    case EnemyType::Shield: return _shieldEnemies;
    case EnemyType::Strong: return _strongEnemies;
    case EnemyType::Weak: return _weakEnemies;
    }
    // Reached only by a value without a case above, such as a number cast to EnemyType. A new kind
    // needs its own case and list.
    FailOutOfRange("type", type);
}

ItemData* GameResources::MoneyData() const
{
    return _moneyData.Get();
}

ItemData* GameResources::GetItemData(std::string_view id) const
{
    // An empty id counts as no item without a search. The table compares with std::less<>, so the
    // view is looked up directly, without building a std::string.
    const auto entry = id.empty() ? _itemDataTable.end() : _itemDataTable.find(id);
    return entry != _itemDataTable.end() ? entry->second.Get() : nullptr;
}

int GameResources::GetMoneyItemCount(int count) const
{
    // Rounds down: a curve value of 3.9 gives 3 items, and one from 0 up to just under 1 gives
    // none.
    return FloorToInt(_moneyToItemCount.Evaluate(static_cast<float>(count)));
}

void GameResources::OnAwake()
{
    if (_textPopupWorldspacePrefab)
        library::Pool::Instance().Preload(*_textPopupWorldspacePrefab, PreloadedTextPopups, true);

    for (const Ref<ItemData>& item : _itemDatas) {
        // emplace keeps the first entry and reports false for a repeated id, so a duplicate stops
        // here and is not silently dropped.
        if (!_itemDataTable.emplace(item->Id(), item).second)
            Fail("{} lists two items with the id \"{}\"", Name(), item->Id());
    }

    int rank = 0;
    // The rank is raised before use, so the first ability gets rank 1, in line with index r - 1.
    // Storing the result lets later callers ask for DefaultDPS() without naming a rank.
    for (const Ref<CubeAbility>& ability : _cubeAbilities)
        ability->SetDefaultDPS(ability->GetDefaultDPS(++rank));
}

}  // namespace game
