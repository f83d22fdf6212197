#pragma once

#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "game/enemy_type.h"
#include "library/utils/singleton.h"

#include <map>
#include <vector>

namespace engine {
class Material;
class Mesh;
class Shader;
class Sprite;
}  // namespace engine

namespace battle {
class BattleActor;
class PoolableParticleFX;
}  // namespace battle

namespace game {

class CubeAbility;
class CubeUnit;
class EnvironmentLighting;
class ItemData;
class Map;
class PoolableObject;
class UITextPopup;

/// The table of the game's designer-made assets. It is the stored original itself, and never a copy in the scene.
///
/// A list by rank holds rank r at index r - 1.
class GameResources final : public library::Singleton<GameResources> {
public:
    template <class T>
    using List = std::vector<engine::Ref<T>>;

    static constexpr library::SingletonOptions Options{
        .Name = "GAME-RESOURCES", .IsPrefab = true, .DontInstantiate = true};

    // In the order of play.
    const List<Map>& Maps() const { return _maps; }
    const List<engine::Sprite>& PreviewsMap() const { return _previewsMap; }
    const List<EnvironmentLighting>& Environments() const { return _environments; }

    /// A new cube is any one of these.
    const List<CubeUnit>& CubeUnits() const { return _cubeUnits; }
    // By rank. There are as many ranks as materials.
    const List<engine::Material>& CubeMaterials() const { return _cubeMaterials; }
    const List<engine::Mesh>& CubeMeshes() const { return _cubeMeshes; }
    const std::vector<engine::Color>& CubeSurfaceColors() const { return _cubeSurfaceColors; }
    const List<CubeAbility>& CubeAbilities() const { return _cubeAbilities; }
    const std::vector<int>& RankUpgradeCosts() const { return _rankUpgradeCosts; }

    /// Throws for a rank that the kind's list does not have.
    battle::BattleActor& GetEnemy(EnemyType type, int rank) const;

    ItemData* MoneyData() const;
    /// Null for an id that no item has.
    ItemData* GetItemData(std::string_view id) const;
    /// How many items stand for an amount of money.
    int GetMoneyItemCount(int count) const;

    // Any of these may be unset.
    engine::Ref<PoolableObject> GetPoolableObject() const { return _poolableObject; }
    engine::Ref<battle::PoolableParticleFX> WoodCuttingFX() const { return _woodCuttingFX; }
    engine::Ref<battle::PoolableParticleFX> TreeCutFX() const { return _treeCutFX; }
    engine::Ref<battle::PoolableParticleFX> TreeFallFX() const { return _treeFallFX; }
    engine::Ref<battle::PoolableParticleFX> MiningFX() const { return _miningFX; }
    engine::Ref<engine::Material> SpriteColorMaterial() const { return _spriteColorMaterial; }
    engine::Ref<engine::Material> SeeThroughMaterial() const { return _seeThroughMaterial; }
    engine::Ref<engine::Shader> SlimeDeformShader() const { return _slimeDeformShader; }
    engine::Ref<UITextPopup> TextPopupWorldspacePrefab() const { return _textPopupWorldspacePrefab; }

    engine::Color FatiguedTextColor() const { return _fatiguedTextColor; }
    engine::Color FullTextColor() const { return _fullTextColor; }

    static void Describe(engine::TypeBuilder<GameResources>& type);

protected:
    void OnAwake() override;

private:
    const List<battle::BattleActor>& EnemiesOf(EnemyType type) const;

    List<Map> _maps;
    List<engine::Sprite> _previewsMap;
    List<EnvironmentLighting> _environments;
    List<CubeUnit> _cubeUnits;
    List<engine::Material> _cubeMaterials;
    List<engine::Mesh> _cubeMeshes;
    std::vector<engine::Color> _cubeSurfaceColors;
    List<CubeAbility> _cubeAbilities;
    List<battle::BattleActor> _fastEnemies;
    List<battle::BattleActor> _shieldEnemies;
    List<battle::BattleActor> _strongEnemies;
    List<battle::BattleActor> _weakEnemies;
    std::vector<int> _rankUpgradeCosts;
    engine::Ref<ItemData> _moneyData;
    List<ItemData> _itemDatas;
    engine::Ref<PoolableObject> _poolableObject;
    engine::Ref<battle::PoolableParticleFX> _woodCuttingFX;
    engine::Ref<battle::PoolableParticleFX> _treeCutFX;
    engine::Ref<battle::PoolableParticleFX> _treeFallFX;
    engine::Ref<battle::PoolableParticleFX> _miningFX;
    engine::Color _fatiguedTextColor;
    engine::Color _fullTextColor;
    engine::Ref<engine::Material> _spriteColorMaterial;
    engine::Ref<engine::Material> _seeThroughMaterial;
    engine::Ref<engine::Shader> _slimeDeformShader;
    engine::Curve _moneyToItemCount;
    engine::Ref<UITextPopup> _textPopupWorldspacePrefab;

    std::map<std::string, engine::Ref<ItemData>, std::less<>> _itemDataTable;
};

}  // namespace game
