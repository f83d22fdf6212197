/*
 * Checks the merging board on two levels: first the bare plan of moves for a swipe, on plain
 * arrays of ranks, then the grid in a running game, where swipes come from a simulated finger and
 * cost energy. PlayWith sets up a known board, and the tests compare ranks, cube count, energy and
 * the battle's list of allies after each gesture. The last test covers the prices and limits of
 * upgrades, one of which raises the top rank on the board.
 */
#include "game/player_grid.h"

#include "battle/battle_actor.h"
#include "engine/platform/screen.h"
#include "game/battle/cube_unit.h"
#include "game/map/map.h"
#include "game/upgrade.h"
#include "support/finger.h"
#include "support/game/game_test.h"

namespace game {
namespace {

using namespace engine;
using support::Finger;
using support::Near;

TEST(MergePlanTest, CubesGoOneCellAndMergeOnlyWithOneThatStays)
{
    using Line = std::array<int, 4>;  // from the edge that the swipe goes to
    // In {1, 1, 1, 0} the first cube stays, the second merges into it, and the third moves up
    // without merging again. In {0, 1, 1, 0} the first cube moves, so the second follows it and
    // does not merge. In the last case 5 is the top rank, so the two fives stay apart.
    const std::pair<Line, Line> cases[] = {{{1, 1, 1, 0}, {2, 1, 0, 0}}, {{1, 0, 1, 0}, {1, 1, 0, 0}},
                                           {{0, 1, 1, 0}, {1, 1, 0, 0}}, {{2, 2, 2, 2}, {3, 2, 2, 0}},
                                           {{1, 2, 2, 0}, {1, 3, 0, 0}}, {{1, 2, 3, 4}, {1, 2, 3, 4}},
                                           {{5, 5, 0, 1}, {5, 5, 1, 0}}};
    // Cells are numbered row by row from the top left, four to a row. Each direction uses a
    // different row or column, listed from its target edge.
    const std::pair<Direction, Line> lines[] = {{Direction::Left, {4, 5, 6, 7}},
                                                {Direction::Right, {11, 10, 9, 8}},
                                                {Direction::Top, {0, 4, 8, 12}},
                                                {Direction::Bottom, {15, 11, 7, 3}}};
    for (const auto& [direction, cells] : lines) {
        for (const auto& [before, after] : cases) {
            MergePlan::Board board{};
            for (int i = 0; i < 4; ++i)
                board[cells[i]] = before[i];
            // The moves are applied in their given order, which must empty a cell before another
            // cube enters it, or a rank would be overwritten. A merge writes its own rank plus one
            // over the equal rank in the target cell.
            for (const MergePlan::Move& move : MergePlan::For(board, direction, 5).Moves)
                board[move.To] = std::exchange(board[move.From], 0) + (move.Merges ? 1 : 0);
            EXPECT_EQ((Line{board[cells[0]], board[cells[1]], board[cells[2]], board[cells[3]]}), after)
                << NameOf(direction);
        }
    }
}

class PlayerGridTest : public support::GameTest {
protected:
    void PlayWith(std::initializer_list<std::pair<int, int>> cellsAndRanks)
    {
        Boot();
        Play();
        // Clears the board after the start, so that the listed cubes are the only ones on it.
        Grid().Unload();
        for (const auto& [cell, rank] : cellsAndRanks)
            Grid().AddUnit(cell, rank);
        Step(2);
    }

    static PlayerGrid& Grid() { return Map::RequireCurrent().Grid(); }
    // A rank of 0 marks an empty cell.
    static int CubeCount() { return MergePlan::CellCount - static_cast<int>(std::ranges::count(Grid().Ranks(), 0)); }
    static Vector2 Middle() { return Vector2(Screen::Size()) * 0.5f; }
    void SwipeLeft() { Finger(*this).Drag(Middle(), Middle() - Vector2(200, 0)); }
};

TEST_F(PlayerGridTest, ASwipeMergesPaysAndAddsACubeAndTheMergedLeaveTheBattle)
{
    PlayWith({{0, 2}, {1, 2}});
    SwipeLeft();
    Step(2);

    EXPECT_EQ(Grid().Ranks()[0], 3);
    // One cube is the merged one, and the other is the one that the swipe added.
    EXPECT_EQ(CubeCount(), 2);
    EXPECT_EQ(GetGame().Energy(), InitialEnergy - PlayerGrid::EnergyCost);
    EXPECT_EQ(GetBattle().AllyCharacters().size(), 3u) << "the wall and each cube once";

    Grid().Unload();
    EXPECT_EQ(GetBattle().AllyCharacters().size(), 1u);
}

TEST_F(PlayerGridTest, ASwipeThatMovesNothingIsFreeUntilAnUpgradeRaisesTheTopRank)
{
    // Both cubes are at the top rank and already against the left edge, so they can neither merge
    // nor move.
    PlayWith({{0, CubeUnit::BaseMaxRank}, {1, CubeUnit::BaseMaxRank}});
    SwipeLeft();
    EXPECT_EQ(CubeCount(), 2);
    EXPECT_EQ(GetGame().Energy(), InitialEnergy);

    GetGame().GetUpgrade().UpgradeByType(UpgradeType::Merge);
    SwipeLeft();
    EXPECT_EQ(Grid().Ranks()[0], CubeUnit::BaseMaxRank + 1);
}

TEST_F(PlayerGridTest, ADragThatCannotBePaidForOnlyStretches)
{
    PlayWith({{1, 1}});
    GetGame().SetEnergy(9);
    // The reference stays on the live cube, so the checks below read its position during and after
    // the drag.
    const Transform& cube = Grid().UnitAt(1)->GetTransform();

    Finger finger(*this);
    finger.Down(Middle()).MoveTo(Middle() - Vector2(100, 0), 5);
    // While the finger is down, 100 pixels pull the cube five twelfths of the way to the next
    // cell. Lifting it puts the cube back and costs nothing.
    EXPECT_TRUE(Near(cube.Position(), Lerp(Grid().GetPosition(1), Grid().GetPosition(0), 5.0f / 12.0f)));
    finger.Up();
    EXPECT_TRUE(Near(cube.Position(), Grid().GetPosition(1)));
    EXPECT_EQ(GetGame().Energy(), 9);
}

TEST_F(PlayerGridTest, AFullBoardTakesNoMore)
{
    PlayWith({});
    // Cells run from 0 to CellCount - 1, so this one is just outside the board.
    EXPECT_EQ(Grid().AddUnit(MergePlan::CellCount, 1), nullptr);
    while (Grid().CanAddUnit())
        ASSERT_NE(Grid().AddUnit(1), nullptr);
    EXPECT_EQ(CubeCount(), MergePlan::CellCount);
    EXPECT_EQ(Grid().AddUnit(1), nullptr);
}

using UpgradeTest = support::GameTest;

TEST_F(UpgradeTest, PricesGrowFivefoldAndSaturateAndTheOfferFollowsTheMergeLevel)
{
    StoreSave(R"({"Coin": 500, "Upgrade": {"ArrowLevel": 2, "CannonLevel": 10, "SummonLevel": 13, "MergeLevel": 3}})");
    Boot();
    Upgrade& upgrade = GetGame().GetUpgrade();
    EXPECT_EQ(upgrade.GetNextUpgradeCost(UpgradeType::Merge), 5000);
    // Arrow and Cannon cost 20 * 5^level: 500 at level 2, 2,500 at level 3 and 195,312,500 at
    // level 10. At that rate level 13 would cost 24,414,062,500, which no int holds, so the price
    // stops at the largest int.
    EXPECT_EQ(upgrade.GetNextUpgradeCost(UpgradeType::Cannon), 195'312'500);
    EXPECT_EQ(upgrade.GetNextUpgradeCost(UpgradeType::Summon), std::numeric_limits<int>::max());
    EXPECT_TRUE(upgrade.IsUpgradeAvailable(UpgradeType::LightningStrike));
    EXPECT_FALSE(upgrade.IsUpgradeAvailable(UpgradeType::FlameArea));
    EXPECT_THROW(upgrade.UpgradeByType(static_cast<UpgradeType>(7)), std::out_of_range);

    ASSERT_TRUE(upgrade.CanUpgrade(UpgradeType::Arrow));
    upgrade.UpgradeByType(UpgradeType::Arrow);
    EXPECT_EQ(GetGame().Coin(), 0);
    EXPECT_EQ(upgrade.GetNextUpgradeCost(UpgradeType::Arrow), 2500);
}

}  // namespace
}  // namespace game
