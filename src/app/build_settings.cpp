#include "app/build_settings.h"

#include "engine/core/engine.h"
#include "setting_values.h"

namespace morvelle {
namespace {

/// A secret is set as its 16 characters, or as 32 hexadecimal digits when its bytes cannot be typed.
std::string SecretBytes(const std::string& setting) {
    if (setting.size() != 32) return setting;
    std::string bytes;
    for (size_t i = 0; i < setting.size(); i += 2)
        bytes += static_cast<char>(std::stoi(setting.substr(i, 2), nullptr, 16));
    return bytes;
}

}  // namespace

BuildSettings::BuildSettings()
    : apiAddress(MORVELLE_API_ADDRESS),
      resourceAddress(MORVELLE_RESOURCE_ADDRESS),
      testApiAddress(MORVELLE_TEST_API_ADDRESS),
      testResourceAddress(MORVELLE_TEST_RESOURCE_ADDRESS),
      avatarHost(MORVELLE_AVATAR_HOST),
      defaultSharePicture(MORVELLE_DEFAULT_SHARE_PICTURE),
      storePage(MORVELLE_STORE_PAGE),
      aesKey(SecretBytes(MORVELLE_AES_KEY)),
      aesIv(SecretBytes(MORVELLE_AES_IV)),
      scrambleByte(static_cast<std::uint8_t>(std::stoi(MORVELLE_SCRAMBLE_BYTE))),
      analyticsId(MORVELLE_ANALYTICS_ID),
      noticeLine(MORVELLE_NOTICE_LINE),
      appVersion(MORVELLE_APP_VERSION) {}

void BuildSettings::UseServer(std::string address) {
    while (address.ends_with('/')) address.pop_back();
    // Pages move along only if they lie on the server that is being replaced.
    for (std::string* page : {&defaultSharePicture, &storePage}) {
        if (page->starts_with(resourceAddress + "/")) page->replace(0, resourceAddress.size(), address);
    }
    apiAddress = resourceAddress = testApiAddress = testResourceAddress = avatarHost = address;
}

BuildSettings& Settings() {
    return engine::Use<BuildSettings>();
}

}  // namespace morvelle
