/*
 * Decides what the greedy player does, without touching the game itself. ChooseSwipe tries
 * sequences of swipes on copies of the board, and ChooseUpgrade compares what the coins can buy.
 */
#include "autoplay/strategy.h"

#include "engine/core/error.h"
#include "game/battle/cube_unit.h"
#include "game/game.h"
#include "game/game_resources.h"

namespace autoplay {

using namespace game;

namespace {

// Four directions at each of three moves make at most 64 sequences.
constexpr int MovesAhead = 3;
/// A merge counts for less the later it comes, since new cubes may get in its way.
constexpr float Patience = 0.7f;

struct Choice {
    std::optional<Direction> Swipe;
    float Worth = 0.0f;
};

/// Carries the plan out, and says what its merges are worth.
float Apply(const MergePlan& plan, MergePlan::Board& board)
{
    float worth = 0.0f;
    for (const MergePlan::Move& move : plan.Moves) {
        // The moved cube leaves its cell empty. Merging two cubes of rank 3 leaves a 4 and adds 4
        // to the worth; a plain move adds nothing.
        board[move.To] = std::exchange(board[move.From], 0) + (move.Merges ? 1 : 0);
        worth += move.Merges ? static_cast<float>(board[move.To]) : 0.0f;
    }
    return worth;
}

Choice Best(const MergePlan::Board& board, int rankMax, int movesLeft)
{
    Choice best;
    for (Direction direction : {Direction::Top, Direction::Left, Direction::Right, Direction::Bottom}) {
        const MergePlan plan = MergePlan::For(board, direction, rankMax);
        if (plan.Moves.empty())
            continue;
        MergePlan::Board next = board;
        float worth = Apply(plan, next);
        // Merges worth 4 now and 3 at best afterwards make 4 + 0.7 * 3 = 6.1. The factor applies
        // again at the third move.
        if (movesLeft > 1)
            worth += Patience * Best(next, rankMax, movesLeft - 1).Worth;
        // The first possible swipe is taken even at worth 0, so an empty result means that nothing
        // can move. Ties keep the earlier direction.
        if (!best.Swipe || worth > best.Worth)
            best = {direction, worth};
    }
    return best;
}

}  // namespace

std::optional<Direction> ChooseSwipe(const MergePlan::Board& board, int rankMax)
{
    return Best(board, rankMax, MovesAhead).Swipe;
}

std::optional<UpgradeType> ChooseUpgrade()
{
    using enum UpgradeType;
    const Upgrade& upgrade = Game::Instance().GetUpgrade();
    // Stops raising the rank once it equals the number of cube materials.
    if (upgrade.CanUpgrade(Merge) && CubeUnit::RankMax() < engine::Count(GameResources::Instance().CubeMaterials()))
        return Merge;

    std::optional<UpgradeType> cheapest;
    for (UpgradeType type : {Arrow, Cannon, LightningStrike, FlameArea, Summon, Energy}) {
        const bool isCheaper = !cheapest || upgrade.GetNextUpgradeCost(type) < upgrade.GetNextUpgradeCost(*cheapest);
        if (upgrade.IsUpgradeAvailable(type) && upgrade.CanUpgrade(type) && isCheaper)
            cheapest = type;
    }
    return cheapest;
}

}  // namespace autoplay
