/*
 * Lets scripts call `StreamingAssetsUtil.StreamingAssetURLForPath` on the class itself, without an
 * instance to call it on.
 */
#include "scripting/bundles/streaming_assets.h"

#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

[[maybe_unused]] const bool kBound =
    Bind<StreamingAssetsUtil>("StreamingAssetsUtil")
        .Static<&StreamingAssetsUtil::StreamingAssetURLForPath>("StreamingAssetURLForPath");

}  // namespace
}  // namespace morvelle::lua
