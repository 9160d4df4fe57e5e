/*
 * Turns award JSON into rewards and rewards into a short phrase, with an empty string standing for
 * a part that is absent.
 */
#include "screens/shared/reward_texts.h"

#include <algorithm>

#include "engine/assets/json.h"

namespace morvelle::RewardTexts {
namespace {

// Only the first entry for the item counts and amounts are not summed: coins of 20 and then 5 read
// "20金币", and a first entry of 0 gives nothing.
std::string Amount(const std::vector<Reward>& rewards, int itemId, std::string_view unit) {
    const auto first = std::ranges::find(rewards, itemId, &Reward::itemId);
    if (first == rewards.end() || first->num < 1) return {};
    return std::to_string(first->num).append(unit);
}

}  // namespace

std::vector<Reward> Parse(std::string_view awardJson) {
    return engine::TryFromJson<std::vector<Reward>>(awardJson).value_or(std::vector<Reward>{});
}

std::string CoinsAndPoints(const std::vector<Reward>& rewards) {
    const std::string coins = Amount(rewards, ItemCoins, "金币");
    const std::string points = Amount(rewards, ItemPoints, "积分");
    if (!coins.empty() && !points.empty()) return coins + "和" + points;
    return coins + points;
}

}  // namespace morvelle::RewardTexts
