#pragma once

#include <functional>
#include <map>

#include "desktop/host/dialog_queue.h"
#include "desktop/host/host_options.h"
#include "engine/platform/host_port.h"

namespace morvelle::desktop {

/// Stands where the phone's host activity would. It offers every "Zenet2Platform_" method and answers through
/// the "Platform2Zenet_" callbacks of "RecvManager", always in a later frame. The vendors' kits cannot exist
/// here: in their place a dialog marked as the sandbox's asks to confirm or cancel and answers as that kit
/// would. A confirmed payment is settled with the sandbox server; any other server makes it an error.
///
/// A scripted player and the tests read `calls` and the open dialog, answer it, and may script a method.
class DesktopHost : public engine::HostActivity {
public:
    struct ReceivedCall {
        std::string method;
        engine::HostArguments arguments;
        bool operator==(const ReceivedCall&) const = default;
    };
    using Reply = std::function<engine::HostResult(const engine::HostArguments&)>;

    HostOptions options;
    /// Every call received, oldest first.
    std::vector<ReceivedCall> calls;

    engine::HostResult Call(const std::string& method, const engine::HostArguments& arguments) override;

    /// Answers `method` with `reply` in place of the host's own way, until scripted again. An empty reply
    /// restores the host's own.
    void Script(const std::string& method, Reply reply);
    /// Raises the callback "Platform2Zenet_" + `callback` in the next frame.
    static void Send(const std::string& callback, std::string payload = {});

    /// The dialog on the screen, or null.
    const DialogRequest* OpenDialog() const { return dialogs_.Open(); }
    size_t QueuedDialogs() const { return dialogs_.Count(); }
    /// Presses a button of the open dialog: -1 the positive one, -2 the negative, 0 the back key; 1 leaves it
    /// by switching away from the app and back.
    void Answer(int which) { dialogs_.Answer(which); }

private:
    using Handler = engine::HostResult (DesktopHost::*)(const engine::HostArguments&);
    static const std::map<std::pair<std::string, size_t>, Handler>& Handlers();

    engine::HostResult Alert(const engine::HostArguments& arguments);
    engine::HostResult Login(const engine::HostArguments& arguments);
    engine::HostResult ChangeAccountLogin(const engine::HostArguments& arguments);
    engine::HostResult Logout(const engine::HostArguments& arguments);
    engine::HostResult Pay(const engine::HostArguments& arguments);
    engine::HostResult Share(const engine::HostArguments& arguments);
    engine::HostResult Quit(const engine::HostArguments& arguments);
    engine::HostResult QueryUserInfo(const engine::HostArguments& arguments);
    engine::HostResult LoginUIReady(const engine::HostArguments& arguments);
    engine::HostResult GetChannel(const engine::HostArguments& arguments);
    engine::HostResult IsOpenIdEmpty(const engine::HostArguments& arguments);
    /// What the host only takes note of.
    engine::HostResult Note(const engine::HostArguments& arguments);

    /// Asks the kit of `kit`'s login, and hands its account over when confirmed.
    void AskLogin(const std::string& kit, const std::string& heading);
    void Settle(const std::string& type, const std::string& payInfo);

    DialogQueue dialogs_;
    std::map<std::string, Reply> scripts_;
    bool qqSignedIn_ = false;  ///< The QQ kit keeps its session between logins, as on a phone.
};

}  // namespace morvelle::desktop
