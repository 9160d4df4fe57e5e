/*
 * Checks how PrizesOf reads a mail's prize text: the kinds must come out in the order of the
 * entries, and a text that isn't a JSON list gives no prizes.
 */
#include <gtest/gtest.h>

#include "screens/purchase/mail/mail_prizes.h"
#include "support/case_names.h"

namespace morvelle {
namespace {

struct PrizeCase : NamedCase {
    std::string text;
    std::vector<PrizeKind> kinds;
};

class ReadingPrizes : public testing::TestWithParam<PrizeCase> {};

TEST_P(ReadingPrizes, GivesTheKindOfEachEntry) {
    std::vector<PrizeKind> kinds;
    for (const MailPrize& prize : PrizesOf(GetParam().text)) kinds.push_back(prize.kind);
    EXPECT_EQ(kinds, GetParam().kinds) << GetParam().text;
}

using enum PrizeKind;
// In Strangers, the unfamiliar itemId 104 outweighs the dollId beside it and gives Unknown, an
// entry with neither id gives Nothing, and the bare 3 still takes a place as Unknown.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadingPrizes,
    testing::Values(
        PrizeCase{"Empty", "", {}}, PrizeCase{"Undefined", "undefined", {}}, PrizeCase{"EmptyList", "[]", {}},
        PrizeCase{"NotJson", "not json", {}}, PrizeCase{"ObjectNotList", R"({"itemId":101})", {}},
        PrizeCase{"CoinsAndDoll", R"([{"itemId":101,"num":10},{"dollId":7,"num":1}])", {Coins, Doll}},
        PrizeCase{"IdAsText", R"([{"itemId":"102"},{"itemId":103}])", {FreeShippingStamp, Points}},
        PrizeCase{"Strangers", R"([{"itemId":104,"dollId":7},{"num":1},3])", {Unknown, Nothing, Unknown}}),
    ByName());

// The id "7" becomes a number, the amount 2 becomes text, and a missing amount stays nullopt.
TEST(MailPrize, KeepsTheAmountAsWrittenAndTheDoll) {
    const auto prizes = PrizesOf(R"([{"dollId":"7","num":2},{"itemId":101}])");
    ASSERT_EQ(prizes.size(), 2u);
    EXPECT_EQ(prizes[0].dollId, 7);
    EXPECT_EQ(prizes[0].num, "2");
    EXPECT_EQ(prizes[1].num, std::nullopt);
}

}  // namespace
}  // namespace morvelle
