// The unread-mail badge, and the prompt that offers the first-charge pack.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/message_bus.h"
#include "engine/platform/preferences.h"
#include "engine/ui/text.h"
#include "frame/date_texts.h"
#include "frame/game_manager.h"
#include "frame/price_texts.h"
#include "frame/ui_manager.h"
#include "frame/view_kinds.h"
#include "host/call_manager.h"
#include "screens/lobby/home/ui_home.h"
#include "server/doll_service_manager.h"

namespace morvelle {
namespace {

constexpr int kFirstChargePack = 1000;
constexpr int kSystemMail = 1;
constexpr int kPrizeReceived = 1;
constexpr const char* kLastPromptDate = "LastPromptDate";
constexpr const char* kTimesOfPromptInToday = "TimesOfPromptInToday";

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool HasBoughtFirstCharge() {
    const auto& session = DollServiceManager::Instance()->loginResponse;
    // Without a session the pack counts as not bought.
    return session && Contains(session->payChargeList, kFirstChargePack);
}

/// A date as the prompt's record keeps it, or nothing for a text that is none.
std::optional<DateTime::Local> ReadDay(const std::string& text) {
    DateTime::Local day;
    // All three numbers must be read: "2020-1" yields only two and is refused.
    if (std::sscanf(text.c_str(), "%d-%d-%d", &day.year, &day.month, &day.day) != 3) return std::nullopt;
    if (day.month < 1 || day.month > 12 || day.day < 1 || day.day > 31) return std::nullopt;
    return day;
}

}  // namespace

void UI_Home::UpdateMailBox() {
    // The callback ignores its argument, because `RefreshMailCount` counts from the stored list.
    // That also lets other screens update the badge without a request.
    DollServiceManager::Instance()->MailList(0, 1000, {this, [this](const Mails&) { RefreshMailCount(); }});
}

void UI_Home::RefreshOpenMailCount() {
    // Does nothing when no lobby is open.
    if (UI_Home* lobby = UIManager::Instance()->GetView<UI_Home>()) lobby->RefreshMailCount();
}

void UI_Home::RefreshMailCount() {
    GameManager& game = *GameManager::Instance();
    const Mails& mails = DollServiceManager::Instance()->mailListItemList;
    int unread = 0;
    for (const auto& mail : mails) {
        // A mail whose prize has been taken counts as read. It is recorded before the test below,
        // so it already drops out of the count in this pass.
        if (mail->status == kPrizeReceived) {
            if (mail->type == kSystemMail) {
                game.AddReadSystemMail(mail->id);
            } else {
                game.AddReadUserMail(mail->id);
            }
        }
        const MailboxInfo& read = game.mailboxInfo;
        if (!Contains(read.readSystemMails, mail->id) && !Contains(read.readUserMails, mail->id)) ++unread;
    }
    // The parent is switched, so the whole badge disappears at zero and not just its number.
    mailCount->node().Parent()->SetActive(unread > 0);
    if (unread > 0) mailCount->text = std::to_string(unread);
    // Forgets deleted ids that the list no longer holds, so that the record does not keep growing.
    std::erase_if(game.mailboxInfo.deletedSystemMails, [&mails](int id) {
        return std::none_of(mails.begin(), mails.end(), [id](const auto& mail) { return mail->id == id; });
    });
}

void UI_Home::CheckChargePrompt() {
    if (poppedOfChargePrompt) return;
    // Set before the tests, so a refusal also settles the matter for as long as this lobby lives.
    poppedOfChargePrompt = true;
    // The order matters: `MayPromptToday` uses up one of the day's prompts when it agrees, so it
    // must not run for a player who already has the pack.
    if (HasBoughtFirstCharge() || !MayPromptToday()) return;
    FillPrompt();
    promptOfCharge->SetActive(true);
    PopIn(*promptOfCharge->Child(0).Children().front());
}

bool UI_Home::MayPromptToday() {
    Preferences& preferences = Use<Preferences>();
    const std::string today = DateText::Day(Time().Calendar());
    // With no record yet, today stands in as the last day and the count starts at 0.
    // `DateText::Day` must keep a form of three numbers joined by dashes, or `ReadDay` will refuse
    // what is saved below.
    const std::optional<DateTime::Local> last = ReadDay(preferences.GetString(kLastPromptDate, today));
    if (!last) return false;
    int times = preferences.GetInt(kTimesOfPromptInToday, 0);
    // The saved day is put through the same formatting as today's, so the comparison does not
    // depend on how its text was written. A different day starts the count again.
    if (DateText::Day(DateTime::FromLocal(*last)) != today) times = 0;
    const int allowed = GameManager::Instance()->timesOfPrompt;
    // With 2 allowed, counts 0 and 1 pass and 2 is refused. A limit below 1 turns the prompt off.
    if (allowed < 1 || times >= allowed) return false;
    // The day and the count are saved together, since the count means nothing without its day.
    preferences.SetString(kLastPromptDate, today);
    preferences.SetInt(kTimesOfPromptInToday, times + 1);
    preferences.Save();
    return true;
}

void UI_Home::FillPrompt() {
    const auto& packs = DollServiceManager::Instance()->chargeList;
    const auto pack = std::find_if(packs.begin(), packs.end(),
                                   [](const ChargeItem& item) { return item.id == kFirstChargePack; });
    // Without the pack in the list, the panel keeps the texts it has.
    if (pack == packs.end()) return;
    Node& panel = promptOfCharge->Child(0);
    if (!pack->content.empty())
        panel.FindNearest("TxtCoins")->Get<Text>()->text = std::to_string(pack->content[0].num);
    panel.FindNearest("TxtPrice")->Get<Text>()->text = PriceText::Price(pack->price);
    panel.FindNearest("TxtBubble")->Get<Text>()->text = pack->desc1;
}

void UI_Home::OnPaySuccess(int status) {
    SetBusy(false);
    const bool paid = status == 1;
    if (paid) {
        // Adding the pack to the session makes `HasBoughtFirstCharge` true at once, without a new
        // login.
        if (const auto& session = DollServiceManager::Instance()->loginResponse)
            session->payChargeList.push_back(kFirstChargePack);
        Messages().Send("RefreshCoinCount");
        Messages().Send("RefreshDiamondCount");
        // Closed only on success, so after a failed payment the prompt is still there for another
        // try.
        promptOfCharge->SetActive(false);
    }
    CallManager::Instance()->Tell(paid ? "充值成功" : "充值失败");
}

}  // namespace morvelle
