#include <gtest/gtest.h>

#include "screens/purchase/mail/mail_prizes.h"

namespace morvelle {
namespace {

struct PrizeCase {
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
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadingPrizes,
    testing::Values(PrizeCase{"", {}}, PrizeCase{"undefined", {}}, PrizeCase{"[]", {}},
                    PrizeCase{"not json", {}}, PrizeCase{R"({"itemId":101})", {}},
                    PrizeCase{R"([{"itemId":101,"num":10},{"dollId":7,"num":1}])", {Coins, Doll}},
                    PrizeCase{R"([{"itemId":"102"},{"itemId":103}])", {FreeShippingStamp, Points}},
                    PrizeCase{R"([{"itemId":104,"dollId":7},{"num":1},3])", {Unknown, Nothing, Unknown}}));

TEST(MailPrize, KeepsTheAmountAsWrittenAndTheDoll) {
    const auto prizes = PrizesOf(R"([{"dollId":"7","num":2},{"itemId":101}])");
    ASSERT_EQ(prizes.size(), 2u);
    EXPECT_EQ(prizes[0].dollId, 7);
    EXPECT_EQ(prizes[0].num, "2");
    EXPECT_EQ(prizes[1].num, std::nullopt);
}

}  // namespace
}  // namespace morvelle
