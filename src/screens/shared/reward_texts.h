#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "server/records/reward.h"

// How the promotions' rewards read in the invite and task texts.
namespace morvelle::RewardTexts {

/// The rewards in a promotion's award text; none for a text that is missing or holds no list of them.
std::vector<Reward> Parse(std::string_view awardJson);

/// The first coins and the first points of the list, as "20金币和5积分", "20金币" or "5积分"; a part below
/// 1 is left out, so a list with neither reads as nothing.
std::string CoinsAndPoints(const std::vector<Reward>& rewards);

}  // namespace morvelle::RewardTexts
