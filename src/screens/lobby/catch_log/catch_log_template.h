#pragma once

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "server/records/history.h"

namespace morvelle {

/// A row of the catch history: one machine, when the player last caught there, its stock, and the way back
/// to it.
class CatchLogTemplate : public Component {
    COMPONENT(CatchLogTemplate, Component)
public:
    static constexpr bool kNeedsRect = true;

    std::shared_ptr<CatchHistoryItem> data;
    Handle<RawImage> imgMain;
    Handle<Text> txtTitle;
    Handle<Text> txtLastCatchTime;
    Handle<Text> txtStock;
    Handle<Button> potentialAction;  ///< With its label among its children.

    void FillData(std::shared_ptr<CatchHistoryItem> item);
    void ShowLastCatchTime(DateTime dateTime);

protected:
    void OnCreate() override;

private:
    void GoToDoll();
};

}  // namespace morvelle
