/*
 * Lists a player's mails, hands over their prizes and deletes them. Listing and receiving both
 * read through Mailbox, so they agree on which mails a player can see; receiving then marks each
 * mail before its prizes are given.
 */
#include "server/records/mail.h"
#include "sandbox/endpoints/endpoints.h"

namespace morvelle::sandbox {
namespace {

constexpr int kSystemMail = 1;

struct Prize {
    int itemId = 0;
    int dollId = 0;
    int num = 0;
    RECORD(Prize, itemId, dollId, num)
};

// A mail is visible from `at` to `until`, both included, so one posted with a later date stays
// hidden until then.
template <class Mail>
std::vector<Mail> Mailbox(World& world, PlayerId player) {
    return world.db.Select<Mail>(
        "SELECT *, player AS userId, iso(until) AS deadline, iso(at) AS createTime, iso(at) AS updateTime "
        "FROM mails WHERE player = ? AND NOT deleted AND ? BETWEEN at AND until ORDER BY at DESC, id DESC",
        {player, world.Now()});
}

// `num` counts items and dolls alike: a prize with a dollId and num 2 stores two catches, and a
// dollId of 0 stores none.
void Hand(World& world, PlayerId player, const Prize& prize) {
    world.Give(player, Reason::Mail, {{prize.itemId, prize.num}});
    for (int i = 0; prize.dollId != 0 && i < prize.num; ++i)
        world.AddCatch(player, world.Machine(prize.dollId), 0, kStored);
}

void OnMailList(World& world, const MailListRequest& request, MailListResponse& response) {
    response.list = PageOf(Mailbox<Mails::value_type>(world, request.userId), request.page, request.pageSize);
}

void OnReceiveMail(World& world, const ReceiveMailRequest& request, ReceiveMailResponse&) {
    const auto mailbox = Mailbox<MailListItem>(world, request.userId);
    for (const int id : request.mailList) {
        const MailListItem& mail = ById(mailbox, id);
        // Tests and sets the status in one statement, so an id listed twice fails on its second
        // turn and is not paid twice.
        Require(world.db.Run("UPDATE mails SET status = 1 WHERE id = ? AND status = 0", {id}),
                Code::AlreadyDone, "already received");
        for (const Prize& prize : FromJson<std::vector<Prize>>(mail.prize))
            Hand(world, request.userId, prize);
    }
}

void OnDeleteMail(World& world, const DeleteMailRequest& request, DeleteMailResponse&) {
    // System mails and other players' mails match no row and are passed over without an error.
    for (const int id : request.mailList)
        world.db.Run("UPDATE mails SET deleted = 1 WHERE id = ? AND player = ? AND type != ?",
                     {id, request.userId, kSystemMail});
}

}  // namespace

void AddMailEndpoints(Endpoints& endpoints) {
    endpoints.Add(OnMailList, OnReceiveMail, OnDeleteMail);
}

}  // namespace morvelle::sandbox
