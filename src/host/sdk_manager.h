#pragma once

#include <initializer_list>
#include <map>
#include <string>

#include "frame/singleton.h"

namespace morvelle {

/// What differs between the stores that the app is shipped through, by the current `DollService::channel`.
/// A code that is not in the table means the app's own login and pay.
class SDKManager : public Pattern::NonMonoSingleton<SDKManager> {
public:
    struct ChannelDetail {
        std::string Name;  ///< Of the vendor's kit: the login and pay type that the host receives.
        int LoginType;
        std::string PayPlatform;
    };

    /// The row of any channel code.
    const ChannelDetail& DetailOf(const std::string& channel) const;

    std::string GetChannelName() const { return DetailOf(Channel()).Name; }
    int GetLoginType() const { return DetailOf(Channel()).LoginType; }
    std::string GetPayPlatform() const { return DetailOf(Channel()).PayPlatform; }

    bool useSDKLogin() const;
    bool useSDKPay() const;
    bool useSDKQuit() const;
    bool needChangeAccountWhenLogout() const;
    bool needHideButtonLogout() const;
    bool needReportRoleInfo() const;
    bool needCallReady() const;
    bool useSystemShare() const;

private:
    static const std::string& Channel();
    static bool IsOneOf(std::initializer_list<std::string_view> channels);

    static const std::map<std::string, ChannelDetail> channelMap;
};

}  // namespace morvelle
