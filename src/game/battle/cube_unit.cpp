/*
 * Turns a cube's rank into its look and its abilities, then fires those abilities frame by frame.
 * A rank change updates the visuals, swaps the pooled ability object and initializes its
 * components. Each frame, unless the battle is paused, the actor is still spawning or the wall is
 * dead, the ready abilities run in component order and share one current target.
 */
#include "game/battle/cube_unit.h"

#include "engine/animation/animator.h"
#include "engine/data/type_builder.h"
#include "engine/math/number_format.h"
#include "engine/rendering/mesh.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/text/text_renderer.h"
#include "game/battle/cube_ability.h"
#include "game/battle/nearest_enemy.h"
#include "game/game.h"
#include "game/game_resources.h"
#include "game/map/map.h"
#include "game/map/wall.h"
#include "library/extenders/number_extenders.h"
#include "library/pooling/pool.h"

#include <algorithm>

namespace game {

using namespace engine;
using namespace library;
using namespace battle;

void CubeUnit::Describe(TypeBuilder<CubeUnit>& type)
{
    type.Expects<BattleActor>();
    type.Field("_rankText", &CubeUnit::_rankText).Required();
    type.Field("_renderer", &CubeUnit::_renderer).Required();
    type.Field("_animator", &CubeUnit::_animator).Required();
    type.Field("_surfaceColorRenderer", &CubeUnit::_surfaceColorRenderer).Required();
    type.Field("_unitIcon", &CubeUnit::_unitIcon).Required();
}

void CubeUnit::SetRankLevel(int rankLevel)
{
    if (rankLevel == _rankLevel)
        return;
    _rankLevel = Range(rankLevel, 1, Count(GameResources::Instance().CubeMaterials()));
    ShowRank();
    // Must come before the icon is set, which is read from the first of the new abilities.
    TakeAbilities();
    _unitIcon->SetSprite(_cubeAbilities.front()->Icon());
}

int CubeUnit::RankMax()
{
    const double unlocked =
        static_cast<double>(Game::Instance().GetUpgrade().GetRank(UpgradeType::Merge)) + BaseMaxRank;
    // The lower of two limits wins: a merge upgrade at 2 unlocks rank 5, but with only four
    // materials the result is 4.
    return std::min(Count(GameResources::Instance().CubeMaterials()), TruncateToInt(unlocked));
}

Animator& CubeUnit::GetAnimator() const
{
    return *_animator;
}

BattleActor& CubeUnit::GetBattleActor() const
{
    return *_battleActor;
}

void CubeUnit::GetNearestEnemy()
{
    // Overwrites the target even when nobody is in range, so an old target is not kept.
    _currentTarget = NearestEnemy(*_battleActor, MaxRange);
}

void CubeUnit::ExecuteAbility()
{
    for (std::size_t i = 0; i < _cubeAbilities.size(); ++i) {
        CubeAbility& ability = *_cubeAbilities[i];
        // Tested here too, to spare the search in the many frames between two shots.
        if (!ability.IsReady())
            continue;
        if (ability.NeedsTarget())
            GetNearestEnemy();
        // An ability that needs no target still receives whatever the last search left, which may
        // be null.
        if (_currentTarget || !ability.NeedsTarget())
            ability.Execute(*_battleActor, _currentTarget.Get());
    }
}

void CubeUnit::OnCreate()
{
    _battleActor = RequireComponent<BattleActor>();
}

void CubeUnit::OnSpawn()
{
    // Even its old rank is applied afresh, since upgrades or the map may have changed.
    _rankLevel = NoRank;
    PoolItem::OnSpawn();
}

void CubeUnit::OnFrame()
{
    // Until its actor has spawned, the stat sheet gives no attack power.
    if (Battle::Instance().IsPaused() || _battleActor->State() == BattleActorState::Spawning)
        return;
    if (Map::RequireCurrent().GetWall().GetBattleActor().IsAlive())
        ExecuteAbility();
}

void CubeUnit::ShowRank() const
{
    const GameResources& resources = GameResources::Instance();
    // Ranks start at 1 and the resource lists at 0.
    const int index = _rankLevel - 1;
    // Shows two to the power of the rank: rank 1 reads 2 and rank 3 reads 8.
    _rankText->SetText(FormatFixed(std::ldexp(1.0, _rankLevel)));
    _renderer->SetSharedMaterial(At(resources.CubeMaterials(), index).Get());
    _renderer->SetMesh(At(resources.CubeMeshes(), index).Get());
    _surfaceColorRenderer->SetColor(At(resources.CubeSurfaceColors(), index));
}

void CubeUnit::TakeAbilities()
{
    // The first ability stands for the whole object in the pool.
    if (!_cubeAbilities.empty() && _cubeAbilities.front())
        _cubeAbilities.front()->Unspawn();
    CubeAbility& original = *At(GameResources::Instance().CubeAbilities(), _rankLevel - 1);
    // Spawned under the cube's own transform, so the abilities move with it.
    const CubeAbility& copy = Pool::Instance().Spawn(original, &GetTransform());

    // The list still refers to the previous rank's components, which must go before the new ones
    // are gathered.
    _cubeAbilities.clear();
    copy.GetObject().AppendComponents(_cubeAbilities);
    // Runs after the rank is stored, because an ability may read it while initializing.
    for (const Ref<CubeAbility>& ability : _cubeAbilities)
        ability->Initialize(*this);
}

}  // namespace game
