#pragma once

#include "server/records/wire.h"

// The mailbox.
namespace morvelle {

struct MailListItem {
    int id = 0;
    std::string title;
    int type = 0;  ///< 1 is system mail, which is deleted only on the device.
    std::int64_t userId = 0;
    std::string content;
    std::string prize;  ///< JSON text: a list of objects with "num" and either "itemId" or "dollId".
    int status = 0;     ///< 1 once the prizes are received.
    std::string resLink;
    std::string ext;
    DateTime deadline;
    DateTime createTime;
    DateTime updateTime;
    RECORD(MailListItem, id, title, type, userId, content, prize, status, resLink, ext, deadline, createTime,
           updateTime)
};

/// Shared, because the mailbox sees what the detail screen does to a mail. No entry is null.
using Mails = std::vector<std::shared_ptr<MailListItem>>;

struct MailListResponse : ResponseHead {
    Mails list;
    RESPONSE(MailList, list)
};
struct MailListRequest : SessionRequest {
    int page = 0;
    int pageSize = 0;
    SESSION_REQUEST(MailList, page, pageSize)
};

struct ReceiveMailResponse : ResponseHead {
    RESPONSE(ReceiveMail)
};
struct ReceiveMailRequest : SessionRequest {
    std::vector<int> mailList;
    SESSION_REQUEST(ReceiveMail, mailList)
};

struct DeleteMailResponse : ResponseHead {
    RESPONSE(DeleteMail)
};
struct DeleteMailRequest : SessionRequest {
    std::vector<int> mailList;
    SESSION_REQUEST(DeleteMail, mailList)
};

}  // namespace morvelle
