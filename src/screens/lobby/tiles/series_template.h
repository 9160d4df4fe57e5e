#pragma once

#include "engine/core/component.h"
#include "frame/prelude.h"
#include "server/records/catalogue.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace morvelle {

/// One series of the lobby's series grid. A tap shows its machines.
class SeriesTemplate : public Component {
    COMPONENT(SeriesTemplate, Component)
public:
    SeriesItem data;
    Handle<Image> imgMain;
    Handle<Text> txtName;
    Handle<Button> button;

    void FillData(const SeriesItem& item);
    void OnClickHandler();

protected:
    void OnCreate() override;
};

}  // namespace morvelle
