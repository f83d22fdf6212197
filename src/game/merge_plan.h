#pragma once

#include "game/input/direction.h"

#include <array>
#include <vector>

namespace game {

/// What one swipe does to a board. A cell is row x 4 + column, with row 0 at the top and column 0 on the left.
struct MergePlan {
    static constexpr int CellsPerSide = 4;
    static constexpr int CellCount = CellsPerSide * CellsPerSide;
    static constexpr int NoCell = -1;

    /// The rank in each cell; 0 where it is empty.
    using Board = std::array<int, CellCount>;

    struct Move {
        int From;
        int To;
        bool Merges;  ///< With the cube that stays in `To`.
    };

    /// Each cube goes at most one cell, and merges only with the one that stays right in front of it.
    static MergePlan For(Board board, Direction direction, int rankMax);
    /// The next cell in that direction; NoCell at the edge.
    static int Neighbour(int cell, Direction direction);

    /// Those nearest the edge that the swipe goes to come first. Empty when the swipe changes nothing.
    std::vector<Move> Moves;
};

}  // namespace game
