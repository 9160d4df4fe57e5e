/*
 * Edits an address book by building changed copies, and uploads the result. Each edit turns the
 * book into a list, changes that and numbers it again from 0, so keys are positions and hold only
 * until the next edit. Upload replaces the session's book once the server has accepted the new
 * one, so a failed save leaves the old one in place. Saver wraps Upload for a view, allowing one
 * save at a time.
 */
#include "screens/purchase/address/address_book.h"

#include "engine/assets/json.h"
#include "engine/core/message_bus.h"
#include "server/doll_service_manager.h"

namespace morvelle::AddressBook {
namespace {

/// The entries in key order, without `skipped`.
std::vector<AddrItem> Entries(const Book& book, int skipped = -1) {
    std::vector<AddrItem> entries;
    for (const auto& [key, item] : book) {
        if (key != skipped) entries.push_back(item);
    }
    return entries;
}

Book Keyed(std::vector<AddrItem> entries) {
    Book book;
    // The size before the insertion is the next free key, so the keys run from 0 without gaps.
    for (AddrItem& item : entries) book.emplace(static_cast<int>(book.size()), std::move(item));
    return book;
}

}  // namespace

// Moves the entry to the last place: A, B, C with key 0 becomes B, C, A under the keys 0, 1, 2. An
// unknown key returns the book unchanged.
Book WithCurrent(const Book& book, int key) {
    const auto found = book.find(key);
    if (found == book.end()) return book;
    return WithReplaced(book, key, found->second);
}

// The new item goes to the end and not to the old position. If the key is not in the book, nothing
// is removed and the item is simply added.
Book WithReplaced(const Book& book, int key, AddrItem item) {
    std::vector<AddrItem> entries = Entries(book, key);
    entries.push_back(std::move(item));
    return Keyed(std::move(entries));
}

Book WithAdded(const Book& book, AddrItem item) {
    // Keys start at 0, so -1 matches no entry and the call only appends.
    return WithReplaced(book, -1, std::move(item));
}

// Later entries move up: removing key 0 from A, B, C leaves B under 0 and C under 1. Keys kept
// from before must not be used on the result.
Book Without(const Book& book, int key) {
    return Keyed(Entries(book, key));
}

void Upload(Book book, Callback<> onSaved, Callback<> onFailed) {
    DollServiceManager* server = DollServiceManager::Instance();
    // Has to be built before the book is moved into the callback below.
    const std::vector<AddrItem> list = Entries(book);
    server->UpdateAddrInfo(list,
                           {server,
                            [server, book = std::move(book), onSaved] {
                                // Stored before the message goes out, so that its listeners find
                                // the new addresses.
                                server->addrs = book;
                                Messages().Send("RefreshAddresses");
                                onSaved();
                            }},
                           {server, [server, onFailed](int errorCode) {
                                server->HandleErrorCode(errorCode);
                                onFailed();
                            }});
}

void Saver::Save(UIViewBase& view, Book book) {
    // A second call while an upload is running is ignored, and its book is not kept for later.
    if (saving_) return;
    saving_ = true;
    view.SetBusy(true);
    UIViewBase* owner = &view;
    Upload(std::move(book),
           {owner,
            [owner] {
                // `saving_` stays true after a success, so no further save starts while the view
                // closes. Only a failure resets it, to let the player try again.
                owner->SetBusy(false);
                owner->Close(true);
            }},
           {owner, [this, owner] {
                // This callback is bound to the view but also writes to the Saver, which must
                // therefore still exist when the answer comes.
                owner->SetBusy(false);
                saving_ = false;
            }});
}

std::string AddressJson(const std::string& privince, const std::string& prefecture,
                        const std::string& addressDetail) {
    return ToJson(Address{.privince = privince, .prefecture = prefecture, .addressDetail = addressDetail});
}

}  // namespace morvelle::AddressBook
