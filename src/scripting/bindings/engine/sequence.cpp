// A time line of tweens: `DOTween.Sequence(owner):Append(a):AppendInterval(1):AppendCallback(f)`.
#include "engine/core/tween.h"
#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

using engine::Sequence;
using SequencePtr = std::shared_ptr<Sequence>;
using TweenPtr = std::shared_ptr<engine::Tween>;

/// A sequence that ends with `owner`.
SequencePtr New(engine::Object& owner) {
    // The owner is a reference, so `GetArg` demands an object through `CheckObject`, where a
    // pointer parameter would let nil in as null.
    return std::make_shared<Sequence>(owner);
}
// Returning the sequence it was given makes `PushResult` push another box that shares it, which
// keeps a script's chain of calls going.
SequencePtr Append(SequencePtr sequence, TweenPtr tween) {
    sequence->Append(*tween);
    return sequence;
}
SequencePtr Insert(SequencePtr sequence, float time, TweenPtr tween) {
    sequence->Insert(time, *tween);
    return sequence;
}
SequencePtr AppendInterval(SequencePtr sequence, float seconds) {
    sequence->AppendInterval(seconds);
    return sequence;
}
// A nil in place of the function arrives as an empty callback.
SequencePtr AppendCallback(SequencePtr sequence, engine::Callback<> callback) {
    sequence->AppendCallback(std::move(callback));
    return sequence;
}

// An empty type, there so that the global `DOTween` has a `Bound` of its own.
struct DOTweenClass {};

[[maybe_unused]] const bool kBound = Bind<Sequence>("Sequence", "Tween")
                                         .Method<&Append>("Append")
                                         .Method<&Insert>("Insert")
                                         .Method<&AppendInterval>("AppendInterval")
                                         .Method<&AppendCallback>("AppendCallback");
// `New` is bound here and not on `Sequence`, so scripts write `DOTween.Sequence(owner)`.
[[maybe_unused]] const bool kLibrary = Bind<DOTweenClass>("DOTween").Static<&New>("Sequence");

}  // namespace
}  // namespace morvelle::lua
