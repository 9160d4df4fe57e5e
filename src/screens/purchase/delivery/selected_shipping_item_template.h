#pragma once

#include <memory>

#include "engine/core/component.h"
#include "frame/prelude.h"
#include "server/records/history.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace morvelle {

/// A caught doll, as a chip with its picture and its name. The delivery request's chosen dolls and an order's
/// shipped dolls show alike.
class SelectedShippingItemTemplate : public Component {
    COMPONENT(SelectedShippingItemTemplate, Component)

public:
    Handle<Image> imgMain;
    Handle<Text> txtName;

    void FillData(const std::shared_ptr<CatchHistoryItem>& item);
    /// Shows a doll by its name and its picture's file name.
    void Show(const std::string& name, const std::string& image);

    std::shared_ptr<CatchHistoryItem> data;
};

}  // namespace morvelle
