#pragma once

#include "frame/ui_view_base.h"
#include "screens/purchase/address/address_book.h"

namespace engine {
class Button;
class InputField;
class Text;
class Toggle;
}  // namespace engine

namespace morvelle {

/// Adds an address to the book, or changes or deletes one. A saved address becomes the current one.
class UI_AddressEditor : public UIViewBase {
    COMPONENT(UI_AddressEditor, UIViewBase)

public:
    std::vector<Handle<Node>> elementsForNew;
    std::vector<Handle<Node>> elementsForEdit;
    Handle<Text> txtTitle;
    Handle<Toggle> toggleIsMale;
    Handle<Toggle> toggleIsFemale;
    Handle<InputField> inputContact;
    Handle<InputField> inputPhone;
    Handle<Button> btnArea;
    Handle<Text> txtArea;   ///< The text of `btnArea`.
    Handle<Node> areaHint;  ///< Stands in `btnArea` while no area is chosen.
    Handle<InputField> inputAddress;
    int editedAddressId = -1;  ///< The key in the book; -1 for a new address.
    std::string selectedPrivince;
    std::string selectedPrefecture;

    /// The area picker's choice.
    void SetArea(const std::string& privince, const std::string& prefecture);
    void Submit();
    void DeleteAddress();

    /// Whether `phone` is a mainland mobile number: eleven ASCII digits, 13 to 19 first.
    static bool IsMobileNumber(const std::string& phone);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnOpenViewBefore(const std::any& args) override;

private:
    void OpenAreaPicker();
    void Fill(const AddrItem& item);
    /// The first thing missing from the form, or "" when it is complete.
    std::string Problem() const;
    void Save(std::map<int, AddrItem> book);

    AddressBook::Saver saver_;
};

}  // namespace morvelle
