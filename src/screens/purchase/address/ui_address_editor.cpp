/*
 * Turns one entry of the session's address book, or a new one, into a form and back into a book to
 * upload. The key passed on opening picks the mode and stays in editedAddressId, which Submit and
 * DeleteAddress read later. The area is not typed: the picker is opened with the current pair and
 * answers through SetArea. The session's book is only read here; a change goes as a new book to
 * the saver.
 */
#include "screens/purchase/address/ui_address_editor.h"

#include "engine/core/describe.h"
#include "engine/ui/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text.h"
#include "frame/extensions_string.h"
#include "frame/text_pattern.h"
#include "frame/ui_manager.h"
#include "host/call_manager.h"
#include "screens/purchase/address/address_book.h"
#include "server/doll_service_manager.h"

namespace morvelle {

DESCRIBE(UI_AddressEditor,
         FIELDS(elementsForNew, elementsForEdit, txtTitle, toggleIsMale, toggleIsFemale, inputContact,
                inputPhone, btnArea, txtArea, areaHint, inputAddress, editedAddressId, selectedPrivince,
                selectedPrefecture),
         ACTIONS(Submit, DeleteAddress))

namespace {

constexpr int kNewAddress = -1;
constexpr const char* kIncomplete = "请完善您的收货信息";

bool IsBlank(const std::string& text) {
    return ExtensionsString::IsNullOrWhiteSpace(text);
}

}  // namespace

bool UI_AddressEditor::IsMobileNumber(const std::string& phone) {
    // A 1, one digit from 3 to 9 and nine more digits make eleven; a second digit of 2, a space or
    // a country prefix fails.
    return TextPattern::MatchesWhole("1[3-9][0-9]{9}", phone);
}

void UI_AddressEditor::OnCreate() {
    UIViewBase::OnCreate();
    selectedPrivince.clear();
    selectedPrefecture.clear();
    btnArea->onClick.Listen({this, &UI_AddressEditor::OpenAreaPicker});
}

void UI_AddressEditor::OnDestroy() {
    if (btnArea) btnArea->onClick.Forget(*this);
    UIViewBase::OnDestroy();
}

void UI_AddressEditor::OpenAreaPicker() {
    UIManager::Instance()->OpenView("UI/UI_Popup_SelectArea",
                                    Tuple::Create(selectedPrivince, selectedPrefecture));
}

void UI_AddressEditor::OnOpenViewBefore(const std::any& args) {
    const auto* key = Tuple::ToTuple<int>(args);
    const auto& addrs = DollServiceManager::Instance()->addrs;
    // No argument, -1 or a key that the book lacks all mean a new address, so at() below cannot
    // throw. With keys 0 to 2, an argument of 1 edits and 5 adds.
    editedAddressId = key && addrs.contains(key->Item1) ? key->Item1 : kNewAddress;
    const bool isNew = editedAddressId == kNewAddress;
    for (const Handle<Node>& element : elementsForNew) element->SetActive(isNew);
    for (const Handle<Node>& element : elementsForEdit) element->SetActive(!isNew);
    if (!isNew) Fill(addrs.at(editedAddressId));
    txtTitle->text = isNew ? "新增地址" : "修改地址";
}

void UI_AddressEditor::Fill(const AddrItem& item) {
    const Address& address = item.address();
    inputContact->SetText(item.contact);
    inputPhone->SetText(item.phone);
    inputAddress->SetText(address.addressDetail);
    SetArea(address.privince, address.prefecture);
    // Any value but 1 shows as female; Submit writes back 1 or 2.
    if (item.sex == 1) {
        toggleIsMale->SetOn(true);
    } else {
        toggleIsFemale->SetOn(true);
    }
}

void UI_AddressEditor::SetArea(const std::string& privince, const std::string& prefecture) {
    selectedPrivince = privince;
    selectedPrefecture = prefecture;
    txtArea->text = privince + prefecture;
    areaHint->SetActive(txtArea->text.empty());
}

std::string UI_AddressEditor::Problem() const {
    // The blank tests come before the format test, so an empty phone asks for completion and not
    // for eleven digits.
    if (IsBlank(inputContact->GetText()) || IsBlank(inputPhone->GetText())) return kIncomplete;
    if (!IsMobileNumber(inputPhone->GetText())) return "请填写11位的手机号码";
    if (IsBlank(inputAddress->GetText())) return kIncomplete;
    return {};
}

void UI_AddressEditor::Submit() {
    if (const std::string problem = Problem(); !problem.empty()) {
        CallManager::Instance()->Tell(problem);
        return;
    }
    AddrItem item{
        .contact = inputContact->GetText(),
        .sex = toggleIsMale->IsOn() ? 1 : 2,
        .addr = AddressBook::AddressJson(selectedPrivince, selectedPrefecture, inputAddress->GetText()),
        .phone = inputPhone->GetText()};
    const auto& addrs = DollServiceManager::Instance()->addrs;
    // Either way the item ends up last: editing key 0 of three addresses gives it key 2.
    Save(editedAddressId == kNewAddress ? AddressBook::WithAdded(addrs, std::move(item))
                                        : AddressBook::WithReplaced(addrs, editedAddressId, std::move(item)));
}

void UI_AddressEditor::DeleteAddress() {
    // A new address has no entry in the book to take out.
    if (editedAddressId == kNewAddress) return;
    Save(AddressBook::Without(DollServiceManager::Instance()->addrs, editedAddressId));
}

void UI_AddressEditor::Save(std::map<int, AddrItem> book) {
    // Submit and DeleteAddress share one saver, so a delete asked for while a submit is under way
    // is dropped, and the other way round.
    saver_.Save(*this, std::move(book));
}

}  // namespace morvelle
