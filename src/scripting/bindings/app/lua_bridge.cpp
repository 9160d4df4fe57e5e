/*
 * Registers the static calls of `LuaBridge` for scripts. Most are bound directly, while
 * `SendRequest` goes through a wrapper that returns an object with an `Abort` method.
 */
#include "scripting/lua_bridge.h"

#include "engine/core/rect_transform.h"
#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

/// Scripts keep the request only to abort it.
struct Request {
    HttpHandle handle;
};
// The handle is put in a shared object so that the script's value can own it. The answer itself
// arrives through one of the two callbacks.
std::shared_ptr<Request> SendRequest(std::string url, std::string body, Callback<const Bytes&> callback,
                                     Callback<int> onError) {
    return std::make_shared<Request>(
        Request{LuaBridge::SendRequest(url, body, std::move(callback), std::move(onError))});
}
void Abort(std::shared_ptr<Request> request) {
    request->handle.Abort();
}

// Gives the object returned by `SendRequest` its one method; a script can reach nothing else on
// it.
[[maybe_unused]] const bool kRequest = Bind<Request>("HttpRequest").Method<&Abort>("Abort");
[[maybe_unused]] const bool kBound = Bind<LuaBridge>("LuaBridge")
                                         .Static<&SendRequest>("SendRequest")
                                         .Static<&LuaBridge::GoToCharge>("GoToCharge")
                                         .Static<&LuaBridge::CommonShare>("CommonShare")
                                         .Static<&LuaBridge::SendMessage>("SendMessage")
                                         .Static<&LuaBridge::DOAnchorPosY>("DOAnchorPosY")
                                         .Static<&LuaBridge::LoadDataForTexture2D>("LoadDataForTexture2D");

}  // namespace
}  // namespace morvelle::lua
