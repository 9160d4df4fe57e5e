#pragma once

#include <memory>

#include "engine/core/component.h"
#include "frame/prelude.h"
#include "server/records/history.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace morvelle {

/// One caught doll of the lobby's inventory. A tap opens its detail, or its shipping order once it is on
/// its way.
class InventoryTemplate : public Component {
    COMPONENT(InventoryTemplate, Component)
public:
    /// Shared with the detail screen, which may exchange the doll.
    std::shared_ptr<CatchHistoryItem> data;
    Handle<Image> imgMain;
    Handle<Text> txtTitle;
    Handle<Text> txtCatchTime;
    Handle<Node> fetchedFlag;
    Handle<Node> exchangedFlag;
    Handle<Button> self;

    /// Rows of a list are reused, so a row's cells are wired again when it is first handed out.
    void Init();
    void FillData(std::shared_ptr<CatchHistoryItem> item);
    void OnSelfClick();

private:
    void OpenOrder(int catchId);
};

}  // namespace morvelle
