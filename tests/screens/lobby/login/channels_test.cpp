/*
 * Signs a new player in through the login kit of each channel in the table, then starts the app
 * again and expects the same account. The channel's code is handed to the app at its start, and
 * the rest of the test is shared by all rows. The sandbox's record of requests decides the
 * outcome: one registration over both starts, and a second start that logs in with the stored user
 * id.
 */
#include "frame/stored_records.h"
#include "screens/lobby/login/login_test.h"
#include "server/vendor_order.h"

namespace morvelle {
namespace {

/// A store that the app ships through, with the open id that its vendor orders name the player by.
struct Channel {
    const char* name;
    const char* code;
    const char* payer;
};

void PrintTo(const Channel& channel, std::ostream* out) {
    *out << channel.name;
}

class EveryChannel : public LoginTest, public testing::WithParamInterface<Channel> {
protected:
    EveryChannel() : LoginTest(GetParam().code) {}

    // This channel differs in three places: the player has to tap a login button, no name panel
    // follows, and the kit asks nothing after the restart.
    bool LogsInWithQQ() const { return GetParam().name == std::string_view("ysdk"); }
};

TEST_P(EveryChannel, ANewPlayerReachesTheLobbyAndIsSignedInAgainAtTheNextStart) {
    Run("tap btnSure");
    if (LogsInWithQQ()) Run("tap btnLoginQQ");
    Run("answer -1");
    // A new vendor account takes the name and avatar offered.
    if (!LogsInWithQQ()) {
        Run("until btnInputOK");
        Run("tap btnInputOK");
    }
    ExpectLobby();
    // Taken before the restart, so that the id in the later login request is compared with the one
    // first stored.
    const std::int64_t player = LocalUserInfo::Load().userId;
    ASSERT_NE(player, LocalUserInfo::kNoAccount);
    // For a row without an open id this expects the stored uid to be empty too.
    EXPECT_EQ(SignedInVendorAccount().uid, std::string(GetParam().payer));

    Restart();
    if (!LogsInWithQQ()) Run("answer -1");
    ExpectLobby();
    EXPECT_EQ(sandbox.Requests("register").size(), 1u);
    EXPECT_EQ(LastRequest("login")["userId"], player);
}

INSTANTIATE_TEST_SUITE_P(OfTheTable, EveryChannel,
                         testing::Values(Channel{"vivo", "c1001", "sandbox_vivo_player"},
                                         Channel{"mi", "c1002", "sandbox_mi_player"},
                                         Channel{"oppo", "c1003", "sandbox_oppo_player"},
                                         Channel{"huawei", "c1004", "sandbox_huawei_player"},
                                         Channel{"mz", "c1005", "sandbox_mz_player"},
                                         Channel{"ysdk", "c1009", "sandbox_qq_player"},
                                         // Its kit hands over a token, and no open id.
                                         Channel{"samsung", "c1010", ""},
                                         Channel{"meta", "c1012", "sandbox_meta_player"},
                                         Channel{"m4399", "c1100", "sandbox_m4399_player"},
                                         Channel{"jinli", "c1101", "sandbox_jinli_player"},
                                         Channel{"nubia", "c1102", "sandbox_nubia_player"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvelle
