/*
 * Reads the start settings, a list of id and text pairs, into values the app uses, and compares
 * version numbers. The two Apply functions look up their setting by id, parse its text and write
 * the result to the shared GameManager, with the resource address going to DollService. Bad input
 * does not stop the start: an unreadable number gives a default, and an unreadable JSON text or a
 * key of the wrong kind is logged and skipped. The version check is independent of these and
 * changes nothing.
 */
#include "screens/lobby/update/start_settings.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/assets/json.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "frame/game_manager.h"
#include "server/doll_service.h"
#include "server/records/start_config.h"

namespace morvelle {
namespace {

constexpr int kDefaultAutoExchangeDays = 15;

// The whole text must be one number, apart from surrounding white space and a leading plus. " +15
// " gives 15, while "15 days", a blank text or a number too large for int gives nothing.
std::optional<int> ReadInt(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    // from_chars accepts a minus sign but not a plus.
    if (text.starts_with('+')) text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// Two to four parts; a missing one counts below 0, so that 1.2.0 is later than 1.2.
std::optional<std::vector<int>> ReadVersion(std::string_view text) {
    std::vector<int> parts;
    for (std::string_view part : Split(text, ".")) {
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // One bad part makes the whole version unreadable: "1.2b" is refused. Refusing negative
        // numbers also keeps -1 free to stand for a missing part.
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0)
            return std::nullopt;
        parts.push_back(value);
    }
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    // "1.2" becomes 1, 2, -1, -1 and "1.2.0" becomes 1, 2, 0, -1, so equal lengths can be compared
    // and the third part decides.
    parts.resize(4, -1);
    return parts;
}

// The pointer leads into `settings` and is valid only while that vector is unchanged. Of several
// settings with the same id the first counts.
const StartConfigSetting* Find(const std::vector<StartConfigSetting>& settings, std::string_view id) {
    const auto found = std::ranges::find(settings, id, &StartConfigSetting::id);
    return found == settings.end() ? nullptr : &*found;
}

/// Calls `apply` with the key's value when it is present and of the kind that `is` accepts.
template <class Apply>
void ApplyKey(const Json& config, const char* key, bool (Json::*is)() const noexcept, Apply apply) {
    const auto found = config.find(key);
    if (found == config.end()) return;
    if (!((*found).*is)()) {
        Log::Warning("commonConfig: {} has the wrong kind of value, and is skipped", key);
        return;
    }
    apply(*found);
}

}  // namespace

bool IsNewerVersion(std::string_view published, std::string_view running) {
    const auto later = ReadVersion(published);
    const auto now = ReadVersion(running);
    // Vectors compare part by part as numbers, so 1.10 is later than 1.9, and equal versions give
    // false.
    return later && now && *later > *now;
}

void ApplyAutoExchangeDays(const std::vector<StartConfigSetting>& settings) {
    const StartConfigSetting* setting = Find(settings, "autoExchangeDays");
    const std::optional<int> days = setting ? ReadInt(setting->val) : std::nullopt;
    GameManager::Instance()->autoExchangeDays = days.value_or(kDefaultAutoExchangeDays);
}

void ApplyCommonConfig(const std::vector<StartConfigSetting>& settings) {
    const StartConfigSetting* setting = Find(settings, "commonConfig");
    if (!setting) return;
    Json config;
    try {
        // ParseJson may throw. The exception is caught here so that a malformed setting leaves the
        // current values in place.
        config = ParseJson(setting->val);
    } catch (const std::exception& error) {
        Log::Warning("commonConfig cannot be read: {}", error.what());
        return;
    }
    if (!config.is_object()) return;

    GameManager& game = *GameManager::Instance();
    const auto text = [](const Json& value) { return value.get<std::string>(); };
    ApplyKey(config, "resURL", &Json::is_string,
             [&](const Json& value) { DollService::Instance()->SetResUrl(text(value)); });
    // Sent as a whole percentage and kept as a fraction: 25 becomes 0.25. A value such as 12.5 is
    // not an integer and is skipped.
    ApplyKey(config, "floorLooseRate", &Json::is_number_integer,
             [&](const Json& value) { game.floorLooseRate = value.get<float>() / 100; });
    ApplyKey(config, "contactURL", &Json::is_string,
             [&](const Json& value) { game.contactURL = text(value); });
    ApplyKey(config, "contactParam", &Json::is_string,
             [&](const Json& value) { game.contactParam = text(value); });
    ApplyKey(config, "payLimited", &Json::is_boolean,
             [&](const Json& value) { game.payLimited = value.get<bool>(); });
    ApplyKey(config, "h5", &Json::is_boolean, [&](const Json& value) { game.h5 = value.get<bool>(); });
    // Reset first, so a missing key or one of the wrong kind means 0. The other keys leave the
    // earlier value standing in that case.
    game.timesOfPrompt = 0;
    ApplyKey(config, "timesOfPrompt", &Json::is_number_integer,
             [&](const Json& value) { game.timesOfPrompt = value.get<int>(); });
    // Entries that are not strings are kept as their JSON text, so a number 3 becomes "3". The
    // finished list replaces the former one and does not add to it.
    ApplyKey(config, "payWays", &Json::is_array, [&](const Json& value) {
        std::vector<std::string> ways;
        for (const Json& way : value)
            ways.push_back(way.is_string() ? way.get<std::string>() : DumpJson(way));
        game.payWays = std::move(ways);
    });
}

}  // namespace morvelle
