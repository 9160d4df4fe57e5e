#pragma once

#include "engine/assets/texture.h"
#include "engine/platform/http.h"
#include "frame/prelude.h"

namespace morvelle {

/// Small services for scripts, where the app's own classes would be awkward to call from Lua.
struct LuaBridge {
    /// Posts JSON text as it stands: no compression, no encryption, no common header. `callback` gets the
    /// body of a successful answer; `networkErrorCallback` the status of any other, or -1 for none.
    static HttpHandle SendRequest(const std::string& url, const std::string& request,
                                  Callback<const Bytes&> callback, Callback<int> networkErrorCallback);
    static void GoToCharge(int type);
    static void CommonShare(const std::string& webpageUrl, const std::string& title, const std::string& desc);
    static void SendMessage(const std::string& rType);
    static void DOAnchorPosY(RectTransform& rect, float value, float duration, Callback<> onComplete);
    /// A texture of the picture in `data`; bytes that are no picture leave it as it was.
    static void LoadDataForTexture2D(Texture& tex2d, const Bytes& data);
};

}  // namespace morvelle
