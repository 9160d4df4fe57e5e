// What `DollServiceManager` knows without asking the server.
#include <algorithm>
#include <cctype>

#include "app/build_settings.h"
#include "engine/assets/asset_source.h"
#include "frame/extensions_string.h"
#include "host/sdk_manager.h"
#include "server/doll_service.h"
#include "server/doll_service_manager.h"

namespace morvelle {
namespace {

/// Hands over the text of a package file. A file that is missing or malformed is logged.
template <class Take>
void LoadText(const std::string& name, Take take) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    try {
        const Bytes text = Resources().Require(name);
        take(std::string_view(text).substr(text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0));
    } catch (const std::runtime_error& error) {
        Log::Error("Cannot load {}: {}", name, error.what());
    }
}

/// Keeps a name from ending its place in an address or adding to it. Other scripts stay readable.
std::string EscapeForAddress(std::string_view name) {
    std::string escaped;
    for (const unsigned char c : name) {
        const bool plain =
            c >= 0x80 || std::isalnum(c) || std::ranges::count(std::string_view("-._~"), c) > 0;
        escaped += plain ? std::string(1, c) : fmt::format("%{:02X}", c);
    }
    return escaped;
}

/// The small letter of a capital in the scripts that a nickname is typed in: Latin, full-width Latin, Greek
/// and Cyrillic. Everything else stays.
char32_t ToLower(char32_t c) {
    const auto in = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
    if (in(U'A', U'Z') || (in(U'À', U'Þ') && c != U'×') || in(U'Α', U'Ω') || in(U'А', U'Я') ||
        in(U'Ａ', U'Ｚ'))
        return c + 0x20;
    if (in(U'Ѐ', U'Џ')) return c + 0x50;
    return c;
}

std::string ToLower(std::string_view text) {
    std::u32string letters = DecodeUtf8(text);
    std::ranges::transform(letters, letters.begin(), [](char32_t c) { return ToLower(c); });
    return EncodeUtf8(letters);
}

}  // namespace

void DollServiceManager::LoadDivision() {
    LoadText("Administrative_Division.json",
             [&](std::string_view text) { privences = FromJson<std::vector<ProvincialDivision>>(text); });
}

void DollServiceManager::LoadSensitiveWords() {
    LoadText("SensitiveWords.txt", [&](std::string_view text) {
        sensitiveWords.clear();
        for (size_t start = 0; start <= text.size();) {
            const size_t end = std::min(text.find('\n', start), text.size());
            sensitiveWords.push_back(Trim(text.substr(start, end - start)));
            start = end + 1;
        }
    });
}

bool DollServiceManager::SensitiveCheck(std::string_view source) const {
    const std::string text = Trim(ToLower(source));
    return std::ranges::any_of(sensitiveWords, [&](const std::string& word) {
        return !word.empty() && text.find(word) != std::string::npos;
    });
}

std::string DollServiceManager::GetWebPageUrl() const {
    if (SDKManager::Instance()->GetChannelName() == "huawei") return Settings().storePage;

    const std::string userId = std::to_string(loggedUserId);
    if (promotionItemList.empty() || ExtensionsString::IsNullOrWhiteSpace(promotionItemList[0].link))
        return Settings().apiAddress + "/wxInvite?inviter=" + userId;

    const bool named = loginResponse && !ExtensionsString::IsNullOrWhiteSpace(loginResponse->name);
    std::string link = ReplaceAll(promotionItemList[0].link, "{userId}", userId);
    link = ReplaceAll(link, "{username}", named ? EscapeForAddress(loginResponse->name) : "游客");
    return ReplaceAll(link, "{channelId}", service->channel);
}

}  // namespace morvelle
