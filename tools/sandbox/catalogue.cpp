#include "sandbox/catalogue.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/json.h"
#include "engine/core/files.h"

namespace morvelle::sandbox {
namespace {

void FoldCarriedJson(Json& json) {
    static const std::set<std::string> kCarriers = {"config",       "link_old",     "val",        "prize",
                                                    "inviterAward", "invitedAward", "sharedAward"};
    if (!json.is_structured()) return;
    for (const auto& member : json.items()) {
        if (kCarriers.contains(member.key())) {
            member.value() = JsonAsText(member.value());
        } else {
            FoldCarriedJson(member.value());
        }
    }
}

}  // namespace

Catalogue Catalogue::Load(const std::string& path, std::string_view origin) {
    const std::optional<Bytes> text = ReadFile(path);
    if (!text) throw std::runtime_error("cannot read " + path);
    Json json = ParseJson(ReplaceAll(*text, "{origin}", origin));
    FoldCarriedJson(json);
    return FromJson<Catalogue>(DumpJson(json));
}

int Catalogue::AutoExchangeDays() const {
    constexpr int kAssumedByTheApp = 15;
    for (const StartConfigSetting& entry : setting) {
        if (entry.id == "autoExchangeDays") return ParseNumber<int>(entry.val).value_or(kAssumedByTheApp);
    }
    return kAssumedByTheApp;
}

}  // namespace morvelle::sandbox
