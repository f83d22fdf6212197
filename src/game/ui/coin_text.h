#pragma once

#include <string>
#include <string_view>

namespace game {

/// Rich text for a coin, to follow an amount.
inline constexpr std::string_view CoinSpriteTag = R"(<sprite name="Money">)";

/// "+40" and a coin.
inline std::string RewardText(int coins)
{
    return ("+" + std::to_string(coins)).append(CoinSpriteTag);
}

}  // namespace game
