/*
 * Spawns a minion at the cube and lets it jump to a spot beyond the wall, up to a fixed number per
 * initialization. The landing routine keeps the minion's brain idle during the jump, then gives it
 * the spot as its home and wakes it.
 */
#include "game/battle/summon_cube_ability.h"

#include "battle/battle_actor.h"
#include "engine/data/type_builder.h"
#include "game/battle/ally_ai.h"
#include "game/battle/cube_unit.h"
#include "game/map/map.h"
#include "game/map/wall.h"
#include "library/extenders/routine_extender.h"
#include "library/extenders/vector_extenders.h"
#include "library/pooling/pool.h"
#include "library/utils/animation_utils.h"

namespace game {

using namespace engine;
using namespace library;
using namespace battle;

namespace {

constexpr float JumpHeight = 1.0f;
constexpr float JumpDuration = 0.4f;  // seconds

Routine Land(Ref<BattleActor> minion, Vector3 spot)
{
    const Ref<AllyAI> brain = minion->GetComponent<AllyAI>();
    // A pooled minion may still be marked from an earlier life, and a thinking brain would give
    // move orders during the jump.
    if (brain)
        brain->SetIsInitialized(false);

    Transform& map = Map::RequireCurrent().GetTransform();
    const RoutineHandle jump =
        AnimationUtils::JumpTo(minion->GetTransform(), map, spot, {}, {}, JumpHeight, JumpDuration);
    co_await WaitUntilDone(jump);

    if (brain) {
        // The home is set before the brain wakes, so its first thought already has the right
        // point.
        brain->SetInitialPosition(spot);
        brain->SetIsInitialized(true);
    }
}

}  // namespace

void SummonCubeAbility::Describe(TypeBuilder<SummonCubeAbility>& type)
{
    type.Base<CubeAbility>();
    type.Field("_minion", &SummonCubeAbility::_minion).Required();
    type.Field("_maxMinion", &SummonCubeAbility::_maxMinion);
}

void SummonCubeAbility::Initialize(CubeUnit& cube)
{
    CubeAbility::Initialize(cube);
    _wallPosition = Map::RequireCurrent().GetWall().GetTransform().LocalPosition();
    // Each initialization grants the full allowance again, whether or not earlier minions still
    // stand.
    _instantiatedMinionCount = 0;
}

bool SummonCubeAbility::TakeEffect(BattleActor&, BattleActor*)
{
    if (_instantiatedMinionCount >= _maxMinion)
        return false;

    const Transform& cube = Cube().GetTransform();
    BattleActor& minion =
        Pool::Instance().Spawn(*_minion, cube.Position(), NoRotation, &Map::RequireCurrent().GetTransform());
    // Starts from the original's value, not the spawned copy's, so reuse from the pool does not
    // multiply the bonus again.
    minion.Stats().PSF = _minion->Stats().PSF * std::pow(Upgrade::StrengthPerLevel, static_cast<float>(UpgradeLevel()));
    ++_instantiatedMinionCount;

    // In the map's local space: the wall's position at the cube's x, three units forward, plus a
    // random offset flattened to the ground.
    const Vector3 spot = X(_wallPosition, cube.LocalPosition().x) + Vectors::Forward * SpawnDistanceFromCube +
                         Y(Random::InsideUnitSphere(), 0.0f);
    // Bound to the minion, since the cube may be merged away during the jump.
    Routines::Start(Land(minion, spot), minion.GetObject());
    return true;
}

}  // namespace game
