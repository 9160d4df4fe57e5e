#pragma once

#include <memory>

#include "engine/core/component.h"
#include "frame/prelude.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace morvelle {

struct MailListItem;

/// One mail in the mailbox: its title and time, its text, and an icon for each prize it carries.
class MailItemTemplate : public Component {
    COMPONENT(MailItemTemplate, Component)

public:
    Handle<Button> btnOpen;
    Handle<Image> imgMain;
    Handle<Text> txtTitle;
    Handle<Text> txtTime;
    Handle<Text> t1Desc;              ///< The text of the plain layout.
    Handle<Text> t2Desc;              ///< The text of the prize layout.
    Handle<Node> t2IconsRoot;         ///< Holds the hidden icon "Icon" and its copies.
    std::vector<Handle<Node>> types;  ///< The plain layout, then the prize layout.
    Handle<Node> redDot;

    /// The same record as the detail screen's, so that collecting there shows here.
    std::shared_ptr<MailListItem> data;

    void FillData(std::shared_ptr<MailListItem> mail);
    /// Dims the prize icons once the prizes are collected.
    void RefreshUI();
    void OnItemClick();

protected:
    void OnCreate() override;

private:
    Image& AddIcon(size_t icon);
};

}  // namespace morvelle
