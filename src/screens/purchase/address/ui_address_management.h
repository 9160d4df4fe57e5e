#pragma once

#include "engine/ui/button.h"
#include "frame/ui_view_base.h"
#include "screens/purchase/address/address_book.h"

namespace engine {
class ScrollRect;
class Text;
struct Message;
}  // namespace engine

namespace morvelle {

/// One address of the book. Tapping it makes it the current address; its edit button opens the editor.
class AddressTemplate : public Component {
    COMPONENT(AddressTemplate, Component)

public:
    int data = 0;  ///< The key of the address in the book.
    Handle<Text> txtAddress;
    Handle<Text> txtContact;
    Handle<Text> txtPhone;
    Handle<Button> btnSelf;
    Handle<Button> btnEdit;

    void FillData(int key);

protected:
    void OnCreate() override;

private:
    void MakeCurrent();
    void Edit();
};

/// The address book, the current address first.
class UI_AddressManagement : public UIViewBase {
    COMPONENT(UI_AddressManagement, UIViewBase)

public:
    Handle<ScrollRect> scrollRect;
    Handle<AddressTemplate> rowTemplate;  ///< The hidden row "AddressTemplate" in the list.
    Handle<Node> emptyBook;               ///< Shown while the book has no address.

    void NewAddress();
    /// Uploads a changed book once at a time, and closes the book when the server has it.
    void Save(std::map<int, AddrItem> book);

protected:
    void OnCreate() override;
    void OnOpenViewBefore() override;

private:
    void OnRefreshAddresses(const Message& message);
    void BuildRows();

    AddressBook::Saver saver_;
};

}  // namespace morvelle
