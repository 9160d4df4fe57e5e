#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "frame/prelude.h"

namespace engine {
class Component;
class Image;
}  // namespace engine

namespace morvelle {

struct MailboxInfo;
struct MailListItem;

/// What one entry of a mail's prize list gives.
enum class PrizeKind { Coins, FreeShippingStamp, Points, Doll, Unknown, Nothing };

struct MailPrize {
    PrizeKind kind = PrizeKind::Nothing;
    std::optional<std::string> num;  ///< The amount as the server wrote it, when it did.
    int dollId = 0;
};

/// The entries of a mail's prize text, in order. Empty for a mail without prizes: a missing or blank text,
/// "undefined", "[]", or anything that is not a JSON array. An entry that is no object is `Unknown`.
std::vector<MailPrize> PrizesOf(const std::string& prizeText);

/// The place of a prize's picture in both icon sets of `UIManager`; none for a kind without one.
std::optional<size_t> IconOf(PrizeKind kind);

/// Shows a doll prize's own picture, its machine's, in `images` once the server has named the machine, since
/// it says more than the generic one; they keep the generic picture when it cannot be found. The answer is
/// `owner`'s.
void ShowDollPicture(Component& owner, int dollId, std::vector<Handle<Image>> images);

/// A mail is read once it was opened or its prizes were collected.
bool IsRead(const MailListItem& mail, const MailboxInfo& record);

/// System mails are everybody's; the device alone forgets them.
bool IsSystemMail(const MailListItem& mail);

}  // namespace morvelle
