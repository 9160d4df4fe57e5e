/*
 * Lists the session's address book and turns taps on its rows into a changed book or an opened
 * editor. A row keeps only its key and looks the entry up in the session's book when it needs it.
 * The rows are therefore rebuilt on opening and at each "RefreshAddresses", since a saved change
 * can move addresses to other keys.
 */
#include "screens/purchase/address/ui_address_management.h"

#include "engine/core/describe.h"
#include "engine/core/message_bus.h"
#include "engine/ui/scroll/scroll_rect.h"
#include "engine/ui/text.h"
#include "frame/address_texts.h"
#include "frame/extensions_transform.h"
#include "frame/rows.h"
#include "frame/ui_manager.h"
#include "screens/purchase/address/address_book.h"
#include "server/doll_service_manager.h"

namespace morvelle {

DESCRIBE(AddressTemplate, FIELDS(data, txtAddress, txtContact, txtPhone, btnSelf, btnEdit))
DESCRIBE(UI_AddressManagement, FIELDS(scrollRect, rowTemplate, emptyBook), ACTIONS(NewAddress))

void AddressTemplate::OnCreate() {
    btnSelf->onClick.Listen({this, &AddressTemplate::MakeCurrent});
    btnEdit->onClick.Listen({this, &AddressTemplate::Edit});
}

void AddressTemplate::FillData(int key) {
    data = key;
    // The key must be in the session's book, as at() throws otherwise; BuildRows takes its keys
    // from that same book.
    const AddrItem& item = DollServiceManager::Instance()->addrs.at(key);
    txtAddress->text = item.address().fullAddress();
    txtContact->text = AddressText::ContactLine(item.contact, item.sex);
    txtPhone->text = item.phone;
}

void AddressTemplate::MakeCurrent() {
    auto* book = UIManager::Instance()->GetView<UI_AddressManagement>();
    // Saving goes through the view, so all rows share its one saver.
    if (book) book->Save(AddressBook::WithCurrent(DollServiceManager::Instance()->addrs, data));
}

void AddressTemplate::Edit() {
    UIManager::Instance()->OpenView("UI/UI_AddressEditor", Tuple::Create(data));
}

void UI_AddressManagement::OnCreate() {
    UIViewBase::OnCreate();
    Messages().Listen("RefreshAddresses", {this, &UI_AddressManagement::OnRefreshAddresses});
}

void UI_AddressManagement::OnOpenViewBefore() {
    BuildRows();
}

void UI_AddressManagement::OnRefreshAddresses(const Message& /*message*/) {
    BuildRows();
}

void UI_AddressManagement::BuildRows() {
    // Old rows go first, or a refresh would list the addresses twice.
    ExtensionsTransform::Clear<AddressTemplate>(*scrollRect->content);
    const AddressTemplate& row = *rowTemplate;
    row.SetActive(false);
    const auto& addrs = DollServiceManager::Instance()->addrs;
    // The map runs upwards, so it is walked backwards: keys 0, 1, 2 give rows 2, 1, 0.
    for (auto entry = addrs.rbegin(); entry != addrs.rend(); ++entry)
        AddRow(row, std::to_string(entry->first), entry->first);
    emptyBook->SetActive(addrs.empty());
}

void UI_AddressManagement::NewAddress() {
    // No entry has the key -1, so the editor opens for a new address.
    UIManager::Instance()->OpenView("UI/UI_AddressEditor", Tuple::Create(-1));
}

void UI_AddressManagement::Save(std::map<int, AddrItem> book) {
    saver_.Save(*this, std::move(book));
}

}  // namespace morvelle
