#pragma once

#include "engine/core/component.h"
#include "frame/prelude.h"
#include "server/records/play.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace morvelle {

/// A row of a machine's recent winners.
class DollUserTemplate : public Component {
    COMPONENT(DollUserTemplate, Component)
public:
    GetDollUsersItem data;
    Handle<Image> imgMain;
    Handle<Text> txtName;
    Handle<Text> txtTime;

    /// A blank name shows as "游客"; without an avatar address the template's avatar stays.
    void FillData(const GetDollUsersItem& item);
};

}  // namespace morvelle
