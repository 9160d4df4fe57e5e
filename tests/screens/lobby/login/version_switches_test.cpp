/*
 * Starts the app with a made-up version list in the start configuration and checks which switches
 * take effect. Each case gives its list as JSON; the test puts the running version into it, hands
 * it to StartWith, and waits for the login screen. Applied() then gathers the switches from the
 * two places where they end up, the login buttons and GameManager, to compare them with the case's
 * expected set.
 */
#include "engine/core/strings.h"
#include "engine/ui/button.h"
#include "frame/game_manager.h"
#include "screens/lobby/login/login_test.h"
#include "screens/lobby/login/ui_login.h"
#include "support/case_names.h"

namespace morvelle {
namespace {

/// What the login screen makes of the start configuration's switches for one app version.
struct Switches {
    bool visitors, phone, notification, emptyApplyGoods, dollBackground;
    std::string superFetchCode;
    bool operator==(const Switches&) const = default;
    // GoogleTest finds this by argument-dependent lookup, so a failed comparison names each
    // switch.
    friend void PrintTo(const Switches& s, std::ostream* out) {
        *out << "visitors " << s.visitors << ", phone " << s.phone << ", notification " << s.notification
             << ", empty delivery " << s.emptyApplyGoods << ", doll background " << s.dollBackground
             << ", fetch code \"" << s.superFetchCode << '"';
    }
};

// Two entries that differ in every switch; "{running}" stands for the version that the app runs.
constexpr const char* kOwn =
    R"({"Version": "{running}", "OpenToVisitors": true, "OpenToPhone": false, "EnableNotification": false,
        "EnableEmptyApplyGoods": true, "EnableDollBackground": false, "SuperFetchCode": "OWN"})";
constexpr const char* kDefault =
    R"({"Version": "default", "OpenToVisitors": false, "OpenToPhone": true, "EnableNotification": true,
        "EnableEmptyApplyGoods": false, "EnableDollBackground": true, "SuperFetchCode": "DEFAULT"})";
constexpr const char* kOther = R"({"Version": "0.0.1", "OpenToVisitors": true, "OpenToPhone": true})";

// The values follow the field order of Switches and repeat kOwn by hand, so the two change
// together.
const Switches kOwnSwitches{true, false, false, true, false, "OWN"};
const Switches kDefaultSwitches{false, true, true, false, true, "DEFAULT"};
// Expected when no entry applies. Visitors and phone are both off here but on in kOther, so taking
// the entry of version 0.0.1 by mistake would show.
const Switches kBuiltIn{false, false, true, false, true, ""};

/// The list's JSON text.
std::string List(std::initializer_list<const char*> entries) {
    std::string list;
    // The list is still empty at the first entry, so only later ones get a comma; no entries at
    // all give "[]".
    for (const char* entry : entries) list += (list.empty() ? "" : ",") + std::string(entry);
    return "[" + list + "]";
}

struct VersionCase : NamedCase {
    std::string versionInfo;  ///< JSON: the list, or null for none at all
    Switches expected;
};

class VersionSwitches : public LoginTest, public testing::WithParamInterface<VersionCase> {
protected:
    Switches Applied() {
        const GameManager& game = *GameManager::Instance();
        const UI_Login& login = *UIManager::Instance()->GetView<UI_Login>();
        return {login.btnLoginVistor->node().IsActive(),
                login.btnLoginMobile->node().IsActive(),
                game.enableNotification,
                game.enableEmptyApplyGoods,
                game.enableDollBackground,
                game.superFetchCode};
    }
};

TEST_P(VersionSwitches, FollowTheEntryOfTheRunningVersionOrElseTheDefault) {
    // The version is known only once an app runs, so the mark is filled in here and not in the
    // case table. A text without the mark, such as "null", passes unchanged.
    const std::string list = ReplaceAll(GetParam().versionInfo, "{running}", app->Engine().config.appVersion);
    StartWith(R"({"startConfig": {"VersionInfo": )" + list + "}}");
    // Applied() dereferences the login view, so the screen has to be up first.
    Run("until 同意并继续");
    EXPECT_EQ(Applied(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, VersionSwitches,
    testing::Values(VersionCase{"OwnAfterDefault", List({kDefault, kOwn}), kOwnSwitches},
                    VersionCase{"OwnBeforeDefault", List({kOwn, kDefault}), kOwnSwitches},
                    VersionCase{"DefaultBesideAnother", List({kOther, kDefault}), kDefaultSwitches},
                    VersionCase{"OnlyAnother", List({kOther}), kBuiltIn},
                    VersionCase{"Empty", List({}), kBuiltIn}, VersionCase{"Missing", "null", kBuiltIn}),
    ByName());

}  // namespace
}  // namespace morvelle
