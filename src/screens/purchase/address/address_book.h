#pragma once

#include <map>

#include "engine/core/callback.h"
#include "frame/prelude.h"
#include "frame/ui_view_base.h"
#include "server/records/address.h"

// The player's addresses, keyed 0 to n-1; the highest key is the current address. Each change makes a new
// book, which replaces the session's only once the server holds it.
namespace morvelle::AddressBook {

using Book = std::map<int, AddrItem>;

/// The entry at `key` moved to the end, so that it becomes current.
Book WithCurrent(const Book& book, int key);
/// The entry at `key` taken out and `item` put at the end as the current address.
Book WithReplaced(const Book& book, int key, AddrItem item);
Book WithAdded(const Book& book, AddrItem item);
Book Without(const Book& book, int key);

/// Sends the whole book. Once the server has it, it becomes the session's, "RefreshAddresses" is posted and
/// `onSaved` runs. A failure keeps the session's book, is handled as any failed call, and runs `onFailed`.
void Upload(Book book, Callback<> onSaved, Callback<> onFailed);

/// Saves the changes of one screen, one at a time: the screen waits under the busy overlay and closes once
/// the server holds the book. A change asked for meanwhile is dropped, since it was made from the old book.
class Saver {
public:
    void Save(UIViewBase& view, Book book);

private:
    bool saving_ = false;
};

/// The address text that the server keeps in `AddrItem::addr`.
std::string AddressJson(const std::string& privince, const std::string& prefecture,
                        const std::string& addressDetail);

}  // namespace morvelle::AddressBook
