/*
 * Offers a flat set of calls that forward to the app's services: HTTP, views, sharing, messages,
 * tweens and textures. It keeps no state of its own; results come back only through the callbacks
 * passed in.
 */
#include "scripting/lua_bridge.h"

#include "engine/core/message_bus.h"
#include "engine/ui/ui_tweens.h"
#include "frame/tuple.h"
#include "frame/ui_manager.h"
#include "host/call_manager.h"
#include "host/sdk_manager.h"

namespace morvelle {
namespace {

constexpr int noResponseErrorCode = -1;

}  // namespace

HttpHandle LuaBridge::SendRequest(const std::string& url, const std::string& request,
                                  Callback<const Bytes&> callback, Callback<int> networkErrorCallback) {
    return Use<Http>().Send(
        {.url = url, .body = request, .contentType = "application/json", .timeoutSeconds = 30},
        Callback<const HttpResponse&>::Unowned(
            [callback, networkErrorCallback](const HttpResponse& response) {
                // Exactly one callback runs per response. Both are captured by value, as the
                // response may arrive after this call has returned.
                if (response.IsSuccess()) return callback(response.body);
                // A 404 that arrived reports 404; when nothing arrived there is no status, so -1
                // is reported.
                networkErrorCallback(response.Arrived() ? response.status : noResponseErrorCode);
            }));
}

void LuaBridge::GoToCharge(int type) {
    UIManager::Instance()->OpenView("UI/UI_Charge", Tuple::Create(type));
}

void LuaBridge::CommonShare(const std::string& webpageUrl, const std::string& title,
                            const std::string& desc) {
    // This channel shares directly and ignores the outcome, as both callbacks are empty; the
    // others open the popup.
    if (SDKManager::Instance()->GetChannelName() == "huawei") {
        CallManager::Instance()->Share_WXWebpage(0, webpageUrl, title, desc, Callback<>::Unowned([] {}),
                                                 Callback<int>::Unowned([] {}));
        return;
    }
    UIManager::Instance()->OpenView("UI/UI_Popup_CommonShare", Tuple::Create(webpageUrl, title, desc));
}

void LuaBridge::SendMessage(const std::string& rType) {
    Messages().Send(rType);
}

void LuaBridge::DOAnchorPosY(RectTransform& rect, float value, float duration, Callback<> onComplete) {
    TweenAnchoredY(rect, value, duration).OnComplete(std::move(onComplete));
}

void LuaBridge::LoadDataForTexture2D(Texture& tex2d, const Bytes& data) {
    // Data that does not decode leaves the texture as it was, without an error.
    if (auto picture = Picture::Decode(data)) tex2d.SetPixels(std::move(*picture));
}

}  // namespace morvelle
