#pragma once

#include "server/records/wire.h"

// What the app asks before anybody signs in: updates, switches and settings.
namespace morvelle {

struct StartConfig_Update_Info {
    bool CheckNew = false;
    std::string Version;  ///< Two to four dotted numbers.
    std::string Address;  ///< May hold "{channelId}".
    std::string Info;
    bool IsForce = false;
    RECORD(StartConfig_Update_Info, CheckNew, Version, Address, Info, IsForce)
};

struct StartConfig_Update {
    std::optional<StartConfig_Update_Info> LatestIOSInfo;
    std::optional<StartConfig_Update_Info> LatestAndroidInfo;
    RECORD(StartConfig_Update, LatestIOSInfo, LatestAndroidInfo)
};

/// The switches of one app version, or of every other one when `Version` is "default".
struct StartConfig_Version {
    std::string Version;
    bool OpenToVisitors = false;
    bool OpenToPhone = false;
    bool EnableNotification = false;
    bool EnableEmptyApplyGoods = false;
    bool EnableDollBackground = false;
    std::string SuperFetchCode;
    std::vector<int> DollList;
    std::vector<int> SeriesList;
    std::vector<int> ActivityList;
    RECORD(StartConfig_Version, Version, OpenToVisitors, OpenToPhone, EnableNotification,
           EnableEmptyApplyGoods, EnableDollBackground, SuperFetchCode, DollList, SeriesList, ActivityList)
};

struct StartConfig {
    std::string SharePicURL;
    std::string CoverMaskPicURL;
    std::optional<StartConfig_Update> Update;
    std::vector<StartConfig_Version> VersionInfo;
    RECORD(StartConfig, SharePicURL, CoverMaskPicURL, Update, VersionInfo)
};

struct StartConfigSetting {
    std::string id;  ///< "autoExchangeDays" or "commonConfig".
    std::string desc;
    std::string val;
    RECORD(StartConfigSetting, id, desc, val)
};

struct StartConfigResponse : ResponseHead {
    std::optional<StartConfig> startConfig;  ///< Missing from an answer that the client cannot start on.
    std::vector<StartConfigSetting> setting;
    RESPONSE(StartConfig, startConfig, setting)
};
struct StartConfigRequest : BaseRequest {
    REQUEST(StartConfig)
};

}  // namespace morvelle
