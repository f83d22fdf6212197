#pragma once

#include "game/merge_plan.h"
#include "game/upgrade.h"

#include <optional>

namespace autoplay {

/// The swipe that leads to the most merges over the next few moves; none when nothing can move.
std::optional<game::Direction> ChooseSwipe(const game::MergePlan::Board& board, int rankMax);

/// A higher rank while there is one to unlock, and otherwise the cheapest ability; none when the coins buy nothing.
std::optional<game::UpgradeType> ChooseUpgrade();

}  // namespace autoplay
