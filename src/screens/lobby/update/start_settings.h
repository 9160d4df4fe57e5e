#pragma once

#include <string_view>
#include <vector>

namespace morvelle {

struct StartConfigSetting;

/// Whether `published` is a later version than `running`, both dotted numbers of two to four parts compared
/// part by part. A version that cannot be read offers no update.
bool IsNewerVersion(std::string_view published, std::string_view running);

/// Sets `GameManager::autoExchangeDays` from its setting, 15 when there is none that reads as a number.
void ApplyAutoExchangeDays(const std::vector<StartConfigSetting>& settings);

/// Spreads the "commonConfig" setting over `GameManager` and `DollService`. A key of the wrong kind is passed
/// over, and a value that is no JSON object changes nothing.
void ApplyCommonConfig(const std::vector<StartConfigSetting>& settings);

}  // namespace morvelle
