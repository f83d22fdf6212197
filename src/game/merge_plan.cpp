/*
 * Works out a swipe on a copy of the ranks, without touching a cube. The lines are taken from the
 * target edge backwards, and each move updates the copy, so that a cube sees the cell that the one
 * ahead has just left.
 */
#include "game/merge_plan.h"

#include "engine/core/error.h"

namespace game {

using namespace engine;

namespace {

constexpr int Last = MergePlan::CellsPerSide - 1;

/// The cell at `place` in the line that lies `line` steps from the edge that the swipe goes to.
int CellAt(Direction direction, int line, int place)
{
    const int depth = direction == Direction::Left || direction == Direction::Top ? line : Last - line;
    const bool isSideways = direction == Direction::Left || direction == Direction::Right;
    return isSideways ? place * MergePlan::CellsPerSide + depth : depth * MergePlan::CellsPerSide + place;
}

}  // namespace

MergePlan MergePlan::For(Board board, Direction direction, int rankMax)
{
    MergePlan plan;
    for (int line = 1; line < CellsPerSide; ++line) {
        for (int place = 0; place < CellsPerSide; ++place) {
            const int from = CellAt(direction, line, place);
            const int to = Neighbour(from, direction);
            const int rank = board[from];
            // An equal pair at rankMax counts as blocked.
            const bool merges = rank == board[to] && rank < rankMax;
            if (rank == 0 || (board[to] != 0 && !merges))
                continue;
            plan.Moves.push_back({from, to, merges});
            board[to] = rank;
            // Left on the row 1 1 1 0 merges cell 1 into 0, then moves cell 2 into the emptied 1.
            board[from] = 0;
        }
    }
    return plan;
}

int MergePlan::Neighbour(int cell, Direction direction)
{
    switch (direction) {
    case Direction::Left: return cell % CellsPerSide == 0 ? NoCell : cell - 1;
    case Direction::Top: return cell < CellsPerSide ? NoCell : cell - CellsPerSide;
    case Direction::Right: return cell % CellsPerSide == Last ? NoCell : cell + 1;
    case Direction::Bottom: return cell >= CellCount - CellsPerSide ? NoCell : cell + CellsPerSide;
    }
    FailOutOfRange("direction", direction);
}

}  // namespace game
