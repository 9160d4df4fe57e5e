/*
 * Feeds the app scripted answers to its notice requests and records which banners come up on the
 * root. Notices are kept in a pool until the lobby is on the stack and notification is switched
 * on, so the tests vary the order of answering, signing in and stacking the lobby. An answer must
 * be injected before the request that is to receive it.
 */
#include <gmock/gmock.h>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/game_manager.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "support/app_test.h"

namespace morvelle {
namespace {

using sandbox::Fault;
using testing::ElementsAre;
using testing::IsEmpty;

/// Answers to the lobby's class name, which is all that the banner asks of the lobby.
class LobbyStandIn : public UIViewBase {
public:
    const ComponentType& GetType() const override {
        static const ComponentType type{.name = "UI_Home", .create = nullptr, .needsRect = true};
        return type;
    }
};

class Notices : public AppTest {
protected:
    void StackLobby() {
        // Builds the view by hand under the root and registers it with the stack, so no lobby
        // template is opened.
        Node& node = UIManager::Instance()->root->AddChild("UI_Home");
        UIManager::Instance()->AddView(&node.Add<LobbyStandIn>());
    }
    /// The next notice request is answered with these notices.
    void Answer(const std::string& notices) {
        sandbox.Inject("notice", Fault::Answer(R"({"errorCode":0,"list":[)" + notices + "]}"));
    }
    /// The texts of the banners that come up in the time.
    std::vector<std::string> Banners(double seconds) {
        const UIRoot& root = *UIRoot::Instance();
        std::vector<std::string> shown;
        bool wasShown = false;
        for (double waited = 0; waited < seconds; waited += 1 / 60.0) {
            Wait(1 / 60.0);
            const bool isShown = root.globalMessage->node().IsActive() && root.globalMessage->alpha > 0.5f;
            // Counts a banner on the frame where it turns from hidden to shown, so one that stays
            // up for many frames adds a single text. Two in a row count as two only if the first
            // drops to half alpha or less, or is switched off, in between.
            if (isShown && !wasShown) shown.push_back(root.txtGlobalMessageForAnimation->text);
            wasShown = isShown;
        }
        return shown;
    }
};

TEST_F(Notices, EachNoticeIsShownOnceAndOnlyOverTheLobby) {
    Answer(R"({"id":5,"content":"五"},{"id":3,"content":"三"},{"id":5,"content":"五"})");
    SignIn();
    Wait(1);
    Answer(R"({"id":3,"content":"三"},{"id":5,"content":"五"})");
    EXPECT_THAT(Banners(61), IsEmpty()) << "they wait for the lobby, across the poll a minute later";

    StackLobby();
    // Id 5 came twice in one answer and again in the next, yet shows once. The order is that of
    // arrival, not of the ids.
    EXPECT_THAT(Banners(30), ElementsAre("五", "三"));
    // About 92 seconds have passed since signing in, so the 40 that follow reach the next poll,
    // near 120. Of its three notices only id 7 is new.
    Answer(R"({"id":5,"content":"五"},{"id":3,"content":"三"},{"id":7,"content":"七"})");
    EXPECT_THAT(Banners(40), ElementsAre("七"));
}

TEST_F(Notices, SwitchedOffTheyArePooledButNotShown) {
    GameManager::Instance()->enableNotification = false;
    Answer(R"({"id":4,"content":"四"})");
    StackLobby();
    SignIn();
    EXPECT_THAT(Banners(15), IsEmpty());

    // No new answer is injected here: the banner comes from the notice pooled while the switch was
    // off.
    GameManager::Instance()->enableNotification = true;
    EXPECT_THAT(Banners(15), ElementsAre("四"));
}

TEST_F(Notices, AnAvatarThatDoesNotComeGivesWayToADefaultOne) {
    // The picture cache never reports a picture that fails.
    Answer(R"({"id":1,"content":"一","headImg":")" + sandbox.Url() + R"(/img/heads/none.jpg"})");
    StackLobby();
    SignIn();
    EXPECT_THAT(Banners(15), ElementsAre("一"));
    const UIRoot& root = *UIRoot::Instance();
    // Any of the default avatars will do, as the choice among them is not fixed.
    EXPECT_THAT(root.fakeAvatars, testing::Contains(root.globalMessageAvatar->sprite));
}

}  // namespace
}  // namespace morvelle
