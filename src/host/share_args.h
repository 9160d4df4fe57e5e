#pragma once

#include "engine/core/fields.h"

// What the host's share kit is handed, as JSON. The scene is 0 for a chat and 1 for the timeline.
namespace morvelle {

struct ShareWXImageArgs {
    int scene = 0;
    std::string imgPath;
    RECORD(ShareWXImageArgs, scene, imgPath)
};

struct ShareWXWebpageArgs {
    int scene = 0;
    std::string webpageUrl;
    std::string title;
    std::string description;
    RECORD(ShareWXWebpageArgs, scene, webpageUrl, title, description)
};

}  // namespace morvelle
