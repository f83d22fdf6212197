#pragma once

#include "autoplay/campaign.h"

namespace autoplay {

/// Plays until the campaign is over, as the player that the options name. Players read the game's state as they like,
/// and act only by touching the screen.
///
/// - greedy merges sensibly at two swipes a second, follows the tutorials and buys upgrades;
/// - idle presses Play and never swipes;
/// - monkey taps and drags at random, with second fingers, pauses and frame hitches.
void Play(Campaign& campaign, const Options& options);

}  // namespace autoplay
