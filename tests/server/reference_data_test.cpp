/*
 * Checks the lists that the manager loads from shipped files, the nickname check built on them,
 * random names and the address of the invite page. The lists arrive with the first step, so tests
 * that need them step first, while others set the manager's lists by hand.
 */
#include <set>

#include "app/build_settings.h"
#include "engine/assets/asset_source.h"
#include "server/client_test.h"

namespace morvelle {
namespace {

using ReferenceData = ClientTest;

TEST_F(ReferenceData, TheShippedListsLoadOnTheFirstFrame) {
    EXPECT_FALSE(manager->SensitiveCheck("admin"));
    Step();
    EXPECT_EQ(manager->privences.size(), 34u);
    for (const auto& province : manager->privences) EXPECT_FALSE(province.Citys.empty()) << province.AName;
    EXPECT_TRUE(manager->SensitiveCheck(" 我是AdMin "));
    EXPECT_TRUE(manager->SensitiveCheck("stupid")) << "the last entry counts too";
    EXPECT_FALSE(manager->SensitiveCheck("小熊"));
}

TEST_F(ReferenceData, ReloadingTakesWindowsTextAndSurvivesABrokenFile) {
    Step();
    const TempDir folder;
    WriteFileAtomically(folder.Path() + "/SensitiveWords.txt", "\xEF\xBB\xBFone\r\n\r\n Two \r\n");
    WriteFileAtomically(folder.Path() + "/Administrative_Division.json", "[{");
    Resources().folders = {folder.Path()};
    manager->LoadSensitiveWords();
    manager->LoadDivision();
    // The byte order mark, carriage returns and outer spaces go, but empty lines stay as entries.
    // They must match nothing, or every name would be refused. "Two" passes because the name is
    // lower-cased and the entry is not.
    EXPECT_THAT(manager->sensitiveWords, testing::ElementsAre("one", "", "Two", ""));
    EXPECT_FALSE(manager->SensitiveCheck("Two"));
    EXPECT_EQ(manager->privences.size(), 34u);
    EXPECT_EQ(log.Take("Cannot load Administrative_Division.json"), 1);
}

TEST_F(ReferenceData, ANicknameIsLowerCasedBeyondAscii) {
    manager->sensitiveWords = {"ａｄｍｉｎ", "привет", "émile", "÷"};
    EXPECT_TRUE(manager->SensitiveCheck("我是ＡＤＭＩＮ"));
    EXPECT_TRUE(manager->SensitiveCheck("ПРИВЕТ"));
    EXPECT_TRUE(manager->SensitiveCheck("ÉMILE"));
    // × and ÷ lie 0x20 apart in Unicode, just as É and é do, so lower-casing by that offset alone
    // would match them.
    EXPECT_FALSE(manager->SensitiveCheck("×")) << "a sign, not a letter";
}

TEST_F(ReferenceData, ARandomNameIsASurnameAndOneCharacter) {
    std::set<size_t> lengths;
    for (int i = 0; i < 1000; ++i) {
        const std::u32string name = DecodeUtf8(DollServiceManager::RandomName(true, 9));
        lengths.insert(name.size());
        EXPECT_EQ(std::u32string_view(U"丽墨航弘 ").find(name.back()), std::u32string_view::npos);
    }
    // Counted in characters: a surname of one or two, then one more. Both lengths must turn up.
    EXPECT_THAT(lengths, testing::ElementsAre(2, 3));
}

TEST_F(ReferenceData, TheInvitePage) {
    SignIn();
    const std::string fallback = server.Address() + "/wxInvite?inviter=5000000001";
    EXPECT_EQ(manager->GetWebPageUrl(), fallback);
    manager->promotionItemList = {{}};
    EXPECT_EQ(manager->GetWebPageUrl(), fallback);

    manager->promotionItemList = {{.link = "p?u={userId}&n={username}&c={channelId}"}};
    for (const auto& [name, written] :
         {std::pair{"小熊 & Co", "小熊%20%26%20Co"}, {" ", "游客"}, {"{channelId}#", "%7BchannelId%7D%23"}}) {
        manager->loginResponse->name = name;
        EXPECT_EQ(manager->GetWebPageUrl(), fmt::format("p?u=5000000001&n={}&c=c1000", written));
    }

    Start("1.0.0", "c1004");
    manager->promotionItemList = {{.link = "p"}};
    // On this channel the store page is given even though the promotion has a link.
    EXPECT_EQ(manager->GetWebPageUrl(), Settings().storePage);
}

}  // namespace
}  // namespace morvelle
