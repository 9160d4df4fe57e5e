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

/// One activity: a page of the lobby's banner or a tile of the grid below it. A tap runs the activity.
class ActivityTemplate : public Component {
    COMPONENT(ActivityTemplate, Component)
public:
    ActivityItem data;
    bool filled = false;  ///< Whether `data` holds an activity yet.
    Handle<Image> imgMain;
    Handle<Text> txtName;  ///< Optional.
    Handle<Button> button;

    /// `completeCallback` runs once the picture is shown; it never runs for a picture that does not come.
    void FillData(const ActivityItem& item, Callback<> completeCallback);
    void OnClickHandler();

    /// The script that shows the asset `assetName` of the bundle `abName` across the Lua view.
    static std::string BundlePageChunk(const std::string& abName, const std::string& assetName);

protected:
    void OnCreate() override;

private:
    void Jump() const;
    void OpenBundlePage() const;

    int pictureRequest_ = 0;  ///< Tells the latest picture from those of former activities.
};

}  // namespace morvelle
