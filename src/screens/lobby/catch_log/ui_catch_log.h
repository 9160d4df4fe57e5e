#pragma once

#include <map>

#include "engine/ui/scroll/scroll_rect.h"
#include "frame/ui_view_base.h"
#include "screens/lobby/catch_log/catch_log_template.h"

namespace morvelle {

/// Every machine that the player has caught a doll from, newest catch first, with a way back to each.
class UI_CatchLog : public UIViewBase {
    COMPONENT(UI_CatchLog, UIViewBase)
public:
    static constexpr std::string_view VIEW_PATH = "UI/UI_CatchLog";

    /// Its content holds the hidden row template "CatchLogTemplate".
    Handle<ScrollRect> scrollRect;
    Handle<Node> loadingIndicator;
    Handle<Node> noCatch;  ///< Optional: shown when the history has come in without a catch.
    std::map<int, Handle<CatchLogTemplate>> dict;  ///< By machine id.

    /// The crane screen tells the open history of a new catch. A machine without a row is left alone.
    void SetLastCatchTime(int dollId, DateTime dateTime);

protected:
    void OnOpenViewAfter() override;

private:
    void OnCatchHistory(const CaughtDolls& list);
};

}  // namespace morvelle
