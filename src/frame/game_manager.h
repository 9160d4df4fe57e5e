#pragma once

#include <map>

#include "frame/singleton.h"
#include "frame/stored_records.h"

namespace engine {
class AudioSource;
class Camera;
}  // namespace engine

namespace morvelle {

/// What the whole app shares apart from the server session.
class GameManager : public Pattern::Singleton<GameManager> {
    COMPONENT(GameManager, Component)

public:
    GameManager();

    // The claw scene
    Handle<Node> gameRoot;
    Handle<Camera> gameCamera;
    Handle<Node> gameCameraAxis;  ///< What the camera turns about.
    Handle<Node> gameCameraInit;  ///< Where the camera starts.
    Handle<Node> craneMachineFloor;
    Handle<Node> ropeStart;
    Handle<Node> ropeEnd;
    Handle<Node> ropesRoot;  ///< Keeps the rope ends between rounds.
    std::vector<Handle<Node>> bgs;

    std::map<int, Handle<Node>> dollCaches;  ///< By machine id.
    std::vector<int> dollIdList;             ///< The keys of `dollCaches`, oldest first.

    Handle<AudioSource> audioBG;
    Handle<AudioSource> audioSFX;
    Handle<AudioSource> audioGame;

    GlobalSettings gSettings;
    MailboxInfo mailboxInfo;  ///< Of the user who signed in last.

    // From the server's start configuration
    int autoExchangeDays = 0;
    bool enableNotification = true;
    bool enableEmptyApplyGoods = false;
    bool enableDollBackground = true;
    std::string sharePicURL;
    std::string coverMaskPicURL;
    std::string superFetchCode;
    float floorLooseRate = 0;
    std::string contactURL;
    std::string contactParam;
    bool payLimited = false;
    int timesOfPrompt = 0;
    std::vector<std::string> payWays{"wechatpay", "alipay"};
    bool h5 = false;

    /// 1 on a device with plenty of memory, else 0.
    int level() const { return _level; }

    void SetMusic(bool isOn, bool save);
    void SetSfx(bool isOn, bool save);

    /// Reads the record of the user who is signed in. The three operations below write it back.
    void LoadMailboxInfo();
    void AddReadUserMail(int mailId) { RememberMail(mailboxInfo.readUserMails, mailId); }
    void AddReadSystemMail(int mailId) { RememberMail(mailboxInfo.readSystemMails, mailId); }
    void DeleteSystemMail(int mailId) { RememberMail(mailboxInfo.deletedSystemMails, mailId); }

    /// After a sign-in: what the lobby can do without at first. It runs here, since the login view that asks
    /// for it is hidden under the lobby.
    void SendUnimportantRequests() { StartRoutine(CSendUnimportantRequests()); }

    /// Hides the machine's backgrounds if they are switched off.
    void UpdateBackground();

private:
    void OnCreate() override;
    void RememberMail(std::vector<int>& list, int mailId);
    Routine CSendUnimportantRequests();

    int _level = 0;
};

}  // namespace morvelle
