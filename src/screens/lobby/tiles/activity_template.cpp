/*
 * Shows one activity as a picture with an optional name and runs it when the tile is tapped.
 * FillData stores the record and requests its picture, and OnClickHandler later picks the action
 * from the stored type, so a tap before the first FillData does nothing. Links and page
 * descriptions are checked when the tap comes, and one that cannot be read opens nothing. Text
 * that ends up in a Lua script goes through LuaLiteral first.
 */
#include "screens/lobby/tiles/activity_template.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include <charconv>

#include "engine/assets/json.h"
#include "engine/core/describe.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/tuple.h"
#include "frame/ui_manager.h"
#include "screens/lobby/home/ui_home.h"
#include "scripting/network_assets_manager.h"
#include "server/doll_service_manager.h"

namespace morvelle {

DESCRIBE(ActivityTemplate, FIELDS(data, filled, imgMain, txtName, button))

namespace {

// Compared with the integer `data.type`. Nothing has no case in the tap handler and falls to its
// default, as an unknown number does.
enum ActivityKind { JumpLink = 0, WebPage = 1, Store = 2, Nothing = 3, BundlePage = 4 };

/// A Lua string literal that stands for `text` and nothing else, whatever the text holds.
std::string LuaLiteral(std::string_view text) {
    std::string literal = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            literal += '\\';
            literal += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            // Always three digits, because Lua reads up to three after the backslash: a newline
            // followed by "1" becomes \0101, which is read as \010 and then "1". With fewer digits
            // the "1" would be taken into the escape.
            literal += fmt::format("\\{:03}", byte);
        } else {
            literal += c;
        }
    }
    return literal + "\"";
}

/// The whole of `text` read as a decimal integer, or nothing.
std::optional<int> DecimalOf(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12a" ends early and is refused,
    // as are an empty text and a number too large for int.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

void ActivityTemplate::OnCreate() {
    if (button) button->onClick.Listen({this, &ActivityTemplate::OnClickHandler});
}

void ActivityTemplate::FillData(const ActivityItem& item, Callback<> completeCallback) {
    data = item;
    filled = true;
    if (txtName) txtName->text = item.name;
    // A tile filled twice has two pictures under way. If the first fill took number 1 and the
    // second 2, the answer to 1 finds 2 here and is dropped along with its callback, whichever
    // arrives first.
    const int request = ++pictureRequest_;
    NetworkAssetsManager::Instance()->SetAsyncTexture(
        DollServiceManager::Instance()->GetFullPath(item.image),
        {this, [this, request, completeCallback](TexturePtr picture) {
             if (request != pictureRequest_) return;
             imgMain->sprite = std::move(picture);
             if (completeCallback.IsAlive()) completeCallback();
         }});
}

void ActivityTemplate::OnClickHandler() {
    if (!filled) return;
    UIManager& views = *UIManager::Instance();
    switch (data.type) {
        case JumpLink: Jump(); break;
        case WebPage:
            // A link of "0" marks a web activity without a page.
            if (data.link != "0") views.OpenView("UI/UI_Webview", Tuple::Create(data.name, data.link));
            break;
        case Store: views.OpenView("UI/UI_Charge"); break;
        case BundlePage: OpenBundlePage(); break;
        default: break;
    }
}

void ActivityTemplate::Jump() const {
    if (data.link.empty()) return;
    // The check above makes substr(1) valid. "s12" and "S12" both lead to series 12, "d7" to doll
    // 7, and a lone "s" leaves an empty number, which is refused.
    const std::optional<int> id = DecimalOf(std::string_view(data.link).substr(1));
    UI_Home* home = UIManager::Instance()->GetView<UI_Home>();
    if (!id || !home) return;
    const char target = static_cast<char>(std::tolower(static_cast<unsigned char>(data.link[0])));
    if (target == 's') home->GoToSeries(*id);
    if (target == 'd') home->GoToDoll(*id);
}

void ActivityTemplate::OpenBundlePage() const {
    // With exceptions turned off, malformed text gives a discarded value, which is no object and
    // so ends at the next line.
    const Json page = Json::parse(data.link_old, nullptr, false);
    if (!page.is_object()) return;
    const auto abName = page.find("abName"), assetName = page.find("assetName");
    if (abName == page.end() || assetName == page.end() || !abName->is_string() || !assetName->is_string())
        return;
    UIManager::Instance()->OpenView(
        "UI/UI_Luaview",
        Tuple::Create(data.name, BundlePageChunk(abName->get<std::string>(), assetName->get<std::string>())));
}

std::string ActivityTemplate::BundlePageChunk(const std::string& abName, const std::string& assetName) {
    // Both names arrive already quoted and escaped, so the format string must add no quotes of its
    // own.
    return fmt::format("pages.Place({}, {})", LuaLiteral(abName), LuaLiteral(assetName));
}

}  // namespace morvelle
