/*
 * Keeps the list of placed cubes and plays swipes on it. The start of a drag writes each cube's
 * NextIndex and the pending merges, progress moves only transforms, and the end makes NextIndex
 * current, carries out the merges, pays the energy and adds a cube. Cubes are spawned from the
 * pool in AddUnit and go back through ReturnToPool.
 */
#include "game/player_grid.h"

#include "battle/animator_hash.h"
#include "battle/battle_actor.h"
#include "engine/animation/animator.h"
#include "engine/data/type_builder.h"
#include "game/battle/cube_ability.h"
#include "game/battle/cube_unit.h"
#include "game/game.h"
#include "game/game_resources.h"
#include "game/input/swipe_input.h"
#include "game/ui/game_ui.h"
#include "library/extenders/array_extender.h"
#include "library/extenders/number_extenders.h"
#include "library/pooling/pool.h"

#include <algorithm>

namespace game {

using namespace engine;
using namespace library;
using namespace battle;

namespace {

void ReturnToPool(CubeUnit& unit)
{
    // The pool knows nothing of the battle, which would go on listing the cube's actor.
    unit.GetBattleActor().LeaveBattle();
    unit.Unspawn();
}

/// How far a drag that cannot be paid for pulls the cubes: ever more slowly, and never half way.
float Stretch(float travel)
{
    // Travel 0 gives 0.5 - 1/2 = 0, travel 20 gives 0.25 and travel 180 gives 0.45. A backward
    // drag has to count as 0, since at -20 the divisor would be 0.
    return 0.5f - 1.0f / (0.1f * RangeMin(travel, 0) + 2.0f);
}

}  // namespace

void PlayerGrid::Describe(TypeBuilder<PlayerGrid>& type)
{
    type.Field("_cellsPositions", &PlayerGrid::_cellsPositions).Required();
    type.Field("_swipeMaxLength", &PlayerGrid::_swipeMaxLength).Required();
}

void PlayerGrid::Load()
{
    // The single argument is the rank, not the cell: both cubes start at rank 1 on random cells.
    AddUnit(1);
    AddUnit(1);
}

void PlayerGrid::Unload()
{
    // The exchange empties the list before the first cube goes back, so whatever runs on a despawn
    // finds no cubes on the board.
    for (const PlacedUnit& placed : std::exchange(_units, {})) {
        if (placed.Unit)
            ReturnToPool(*placed.Unit);
    }
    _nextMerges.clear();
    _isMoveUseless = true;
}

CubeUnit* PlayerGrid::AddUnit(int rankLevel)
{
    std::vector<int> freeCells;
    for (int cell = 0; cell < MergePlan::CellCount; ++cell) {
        if (std::ranges::find(_units, cell, &PlacedUnit::Index) == _units.end())
            freeCells.push_back(cell);
    }
    if (freeCells.empty())
        return nullptr;
    return AddUnit(freeCells.size() == 1 ? freeCells.front() : GetRandom(freeCells), rankLevel);
}

CubeUnit* PlayerGrid::AddUnit(int index, int rankLevel)
{
    if (!CanAddUnit() || !InRange(index, 0, MergePlan::CellCount - 1))
        return nullptr;

    CubeUnit& original = *GetRandom(GameResources::Instance().CubeUnits());
    CubeUnit& unit = Pool::Instance().Spawn(original, GetPosition(index), NoRotation, &GetTransform());
    unit.SetRankLevel(rankLevel);
    // Both indices start equal, so a cube that arrives in mid-drag stays where it is.
    _units.push_back({unit, index, index});
    _dps = GetDPS();
    return &unit;
}

void PlayerGrid::RemoveUnit(CubeUnit& unit)
{
    // A cube that is not on the board is left alone, so removing one twice does not return it to
    // the pool twice.
    if (std::erase_if(_units, [&](const PlacedUnit& placed) { return placed.Unit == &unit; }) == 0)
        return;
    ReturnToPool(unit);
    _dps = GetDPS();
}

CubeUnit* PlayerGrid::UnitAt(int index) const
{
    const auto placed = std::ranges::find(_units, index, &PlacedUnit::Index);
    return placed != _units.end() ? placed->Unit.Get() : nullptr;
}

MergePlan::Board PlayerGrid::Ranks() const
{
    // Zeroed at the start, so a cell that no cube claims reads as empty.
    MergePlan::Board board{};
    for (const PlacedUnit& placed : _units)
        board[placed.Index] = placed.Unit->RankLevel();
    return board;
}

Vector3 PlayerGrid::GetPosition(int index) const
{
    return GetTransform().TransformPoint(At(_cellsPositions, index));
}

float PlayerGrid::GetDPS() const
{
    float dps = 0.0f;
    for (const PlacedUnit& placed : _units) {
        for (const Ref<CubeAbility>& ability : placed.Unit->CubeAbilities())
            dps += ability->DPS();
    }
    return dps;
}

void PlayerGrid::OnFirstFrame()
{
    SwipeInput& input = GameUI::Instance().GetSwipeInput();
    input.Began.Add(*this, &PlayerGrid::OnMoveBegan);
    input.InProgress.Add(*this, &PlayerGrid::OnMoveInProgress);
    input.End.Add(*this, &PlayerGrid::OnMoveEnd);
    input.Cancel.Add(*this, &PlayerGrid::OnMoveCancel);
}

void PlayerGrid::OnDestroy()
{
    // The UI may be destroyed before the grid, and then there are no events left to leave.
    if (!GameUI::HasInstance())
        return;
    SwipeInput& input = GameUI::Instance().GetSwipeInput();
    for (EventBase* event :
         std::initializer_list<EventBase*>{&input.Began, &input.InProgress, &input.End, &input.Cancel})
        event->RemoveAll(*this);
}

void PlayerGrid::OnMoveBegan(Direction direction)
{
    // A cancelled drag only puts the cubes back in view and leaves its plan behind, so the old
    // targets and merges are wiped here.
    for (PlacedUnit& placed : _units)
        placed.NextIndex = placed.Index;
    _nextMerges.clear();

    const MergePlan plan = MergePlan::For(Ranks(), direction, CubeUnit::RankMax());
    for (const MergePlan::Move& move : plan.Moves) {
        // Index still holds the places from before the swipe, so From finds the cube that moves
        // and To the one that stands.
        std::ranges::find(_units, move.From, &PlacedUnit::Index)->NextIndex = move.To;
        if (move.Merges)
            _nextMerges.push_back({UnitAt(move.From), UnitAt(move.To), move.To});
    }
    _isMoveUseless = plan.Moves.empty();
}

void PlayerGrid::OnMoveInProgress(Direction direction)
{
    const float travel = DistanceAlong(direction, GameUI::Instance().GetSwipeInput().Delta());
    // With enough energy, a travel of half _swipeMaxLength shows the move half done. Without it,
    // the cubes only strain towards their targets.
    ShowMove(Game::Instance().Energy() >= EnergyCost ? travel / _swipeMaxLength : Stretch(travel));
}

void PlayerGrid::OnMoveEnd()
{
    for (PlacedUnit& placed : _units) {
        // The two cubes of a merge share an Index from here until CarryOut replaces them.
        placed.Index = placed.NextIndex;
        placed.Unit->GetTransform().SetPosition(GetPosition(placed.Index));
        placed.Unit->GetAnimator().SetTrigger(AnimatorHash::Move);
    }
    // Merges go before the new cube, because on a full board they are what frees a cell for it.
    for (const Merge& merge : std::exchange(_nextMerges, {}))
        CarryOut(merge);
    // Reading the flag also sets it back, so another end without a new beginning costs nothing. A
    // swipe that moved nothing stops here, with the energy untouched and no cube added.
    if (std::exchange(_isMoveUseless, true))
        return;

    // The energy was tested by the input, except when that was switched off in mid-drag.
    Game& game = Game::Instance();
    game.SetEnergy(game.Energy() - EnergyCost);
    if (CanAddUnit())
        AddUnit(Random::Value() <= NewUnitRankUpOdds ? 2 : 1);
}

void PlayerGrid::ShowMove(float progress) const
{
    // Places are worked out from the two cells, not from where the cube is now, so a progress of 0
    // puts each one back exactly.
    for (const PlacedUnit& placed : _units)
        placed.Unit->GetTransform().SetPosition(
            Lerp(GetPosition(placed.Index), GetPosition(placed.NextIndex), progress));
}

void PlayerGrid::CarryOut(const Merge& merge)
{
    // Two cubes of rank 3 leave and one of rank 4 comes. The rank is read first, because the pool
    // may hand out either cube again, and both must go before AddUnit, which needs the cell free.
    const int rank = merge.Standing->RankLevel() + 1;
    RemoveUnit(*merge.Moving);
    RemoveUnit(*merge.Standing);
    if (const CubeUnit* merged = AddUnit(merge.Index, rank))
        merged->GetAnimator().SetTrigger(AnimatorHash::Merge);
}

}  // namespace game
