/*
 * Turns a mail's prize text into typed prizes and answers what the mail row and the detail screen
 * both ask about a mail: which icon a prize gets, whether the mail is read and whether it is a
 * system mail. A doll's own picture comes later from the server, so the screens show the generic
 * icon first and ShowDollPicture replaces it.
 */
#include "screens/purchase/mail/mail_prizes.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/json.h"
#include "engine/ui/image.h"
#include "frame/stored_records.h"
#include "scripting/network_assets_manager.h"
#include "server/doll_service_manager.h"
#include "server/records/mail.h"

namespace morvelle {
namespace {

constexpr const char* kItemCoins = "101";
constexpr const char* kItemFreeShippingStamp = "102";
constexpr const char* kItemPoints = "103";

/// The server writes ids as numbers or as texts.
std::optional<std::string> TextOf(const Json& entry, const char* key) {
    const auto found = entry.find(key);
    // A null value counts as a missing key, so {"itemId": null, "dollId": 7} is read as doll 7.
    if (found == entry.end() || found->is_null()) return std::nullopt;
    return JsonAsText(*found);
}

MailPrize PrizeOf(const Json& entry) {
    if (!entry.is_object()) return {.kind = PrizeKind::Unknown};
    MailPrize prize{.num = TextOf(entry, "num")};
    // The item id wins over a doll id. {"itemId": 102, "num": 2} gives a free shipping stamp with
    // the amount "2"; with neither id the kind stays Nothing.
    if (const auto item = TextOf(entry, "itemId")) {
        prize.kind = *item == kItemCoins               ? PrizeKind::Coins
                     : *item == kItemFreeShippingStamp ? PrizeKind::FreeShippingStamp
                     : *item == kItemPoints            ? PrizeKind::Points
                                                       : PrizeKind::Unknown;
    } else if (const auto doll = TextOf(entry, "dollId")) {
        prize.kind = PrizeKind::Doll;
        // A text that does not start with a number gives 0.
        prize.dollId = std::atoi(doll->c_str());
    }
    return prize;
}

}  // namespace

std::vector<MailPrize> PrizesOf(const std::string& prizeText) {
    if (prizeText.empty() || prizeText == "undefined") return {};
    Json list;
    try {
        list = ParseJson(prizeText);
    } catch (const JsonError&) {
        return {};
    }
    if (!list.is_array()) return {};
    std::vector<MailPrize> prizes;
    // Each entry yields a prize, even an unreadable one, so the result is empty only when the
    // array is. Callers rely on that to tell a mail with prizes from a plain one.
    for (const Json& entry : list) prizes.push_back(PrizeOf(entry));
    return prizes;
}

std::optional<size_t> IconOf(PrizeKind kind) {
    // These are positions in the icon sets, not enum values: Points is 1 here but 2 in the enum. A
    // reordered set needs this switch changed too.
    switch (kind) {
        case PrizeKind::Coins: return 0;
        case PrizeKind::Points: return 1;
        case PrizeKind::Doll: return 2;
        case PrizeKind::FreeShippingStamp: return 3;
        default: return std::nullopt;
    }
}

bool IsRead(const MailListItem& mail, const MailboxInfo& record) {
    const auto holds = [&](const std::vector<int>& ids) {
        return std::ranges::find(ids, mail.id) != ids.end();
    };
    // The lists cover mails that were opened; status 1 suffices even if this device has no record
    // of the mail.
    return mail.status == 1 || holds(record.readUserMails) || holds(record.readSystemMails);
}

bool IsSystemMail(const MailListItem& mail) {
    return mail.type == 1;
}

void ShowDollPicture(Component& owner, int dollId, std::vector<Handle<Image>> images) {
    DollServiceManager::Instance()->DollList(
        0, 0, dollId,
        {&owner,
         [images = std::move(images)](const std::vector<DollItem>& dolls) {
             if (dolls.size() != 1) return;
             const auto address = DollServiceManager::Instance()->GetFullPath(dolls[0].image);
             // The answer comes later, so each image is tested in case it is gone by then.
             for (const Handle<Image>& image : images)
                 if (image) NetworkAssetsManager::ShowIn(*image, address);
         }},
        {&owner, [](int) {}});
}

}  // namespace morvelle
