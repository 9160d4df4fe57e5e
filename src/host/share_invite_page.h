#pragma once

#include "engine/core/component.h"
#include "frame/prelude.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace morvelle {

/// The invite card on the share canvas. Its own image is the background; the share screens fill the rest
/// before each capture.
class Share_InvitePage : public Component {
    COMPONENT(Share_InvitePage, Component)
public:
    static constexpr bool kNeedsRect = true;

    Handle<Image> Avatar;
    Handle<Image> QRCode;
    Handle<Text> Name;
};

}  // namespace morvelle
