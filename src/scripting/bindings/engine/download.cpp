// A download of a network or "file://" address, which a coroutine waits for:
//
//     local download = Download.New(url)
//     coroutine.yield(download:Done())
//     if download.error == '' then use(download.text) end
//
// It stops when scripts hold it no longer.
#include "engine/platform/url_loader.h"

#include "engine/assets/texture.h"
#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

using engine::Routine;
using engine::UrlLoader;

struct Download {
    std::shared_ptr<UrlLoader> loader;
};
using DownloadPtr = std::shared_ptr<Download>;

DownloadPtr New(std::string address) {
    return std::make_shared<Download>(Download{std::make_shared<UrlLoader>(address)});
}
std::shared_ptr<Routine::Wait> Done(const Download& download) {
    return std::make_shared<Routine::Wait>(
        Routine::Wait{.until = [loader = download.loader] { return loader->IsDone(); }});
}
bool IsDone(const Download& download) {
    return download.loader->IsDone();
}
/// Empty while it goes on and once it succeeded.
std::string Error(const Download& download) {
    return download.loader->Error();
}
std::string Text(const Download& download) {
    return download.loader->Content();
}
/// Nil when what came is no picture.
engine::TexturePtr Texture(const Download& download) {
    auto picture = download.loader->ToPicture();
    return picture ? std::make_shared<engine::Texture>(std::move(*picture)) : nullptr;
}

[[maybe_unused]] const bool kBound = Bind<Download>("Download")
                                         .Static<&New>("New")
                                         .Method<&Done>("Done")
                                         .Property<&IsDone>("isDone")
                                         .Property<&Error>("error")
                                         .Property<&Text>("text")
                                         .Property<&Texture>("texture");

}  // namespace
}  // namespace morvelle::lua
