#pragma once

#include <memory>

#include "frame/ui_view_base.h"
#include "server/records/history.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace morvelle {

/// A caught doll: when and where it was caught, how long it stays in storage, and its exchange for coins.
/// Opened with `Tuple::Create(record)`; an exchange changes that very record.
class UI_CatchedDollDetail : public UIViewBase {
    COMPONENT(UI_CatchedDollDetail, UIViewBase)
public:
    Handle<Image> imgMain;
    Handle<Text> txtName;
    Handle<Text> txtDateTime;
    Handle<Text> txtCatchId;
    Handle<Text> txtExchangeGold;
    Handle<Text> txtStatus;
    Handle<Button> btnExchange;
    Handle<Button> btnExchange2;
    Handle<Button> btnTakeDeliverty;
    Handle<Text> info3;
    std::shared_ptr<CatchHistoryItem> data;

    void ExchangeDoll();

    /// Whole local calendar days from the catch to today, less the storage days; never below 0.
    static int DaysLeft(DateTime caught, DateTime today, int storageDays);

protected:
    void OnCreate() override;
    void OnOpenViewBefore(const std::any& args) override;

private:
    void ShowStatus();
    void ShowExchanged();
    void Exchange();
};

}  // namespace morvelle
