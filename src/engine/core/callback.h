#pragma once

#include <functional>
#include <utility>

#include "engine/core/handle.h"
#include "engine/core/log.h"

namespace engine {

/// A function that may run long after it was handed over, and that is dropped with its owner:
///
///     service.DollList(page, size, 0, {this, [this](const auto& dolls) { Show(dolls); }});
///     button->onClick.Listen({this, &UI_Home::OpenTaskPopup});
///
/// The function may leave out all of the arguments. An error that escapes it is logged.
template <class... Args>
class Callback {
public:
    Callback() = default;

    template <class Owner, class Function>
    Callback(Owner* owner, Function function) : owner_(owner->Id()) {
        if constexpr (!std::is_member_function_pointer_v<Function>) {
            Store(std::move(function));
        } else if constexpr (std::is_invocable_v<Function, Owner*, Args...>) {
            function_ = [=](Args... args) { (owner->*function)(std::forward<Args>(args)...); };
        } else {
            function_ = [=](Args...) { (owner->*function)(); };
        }
    }

    /// For a function that touches nothing that could be gone by the time it runs.
    template <class Function>
    static Callback Unowned(Function function) {
        Callback callback;
        callback.Store(std::move(function));
        return callback;
    }

    /// Whether a function was given at all, whatever became of its owner.
    explicit operator bool() const { return static_cast<bool>(function_); }
    bool IsAlive() const { return function_ && (owner_ == ObjectId{} || Object::Find(owner_)); }
    bool IsOwnedBy(const Object& owner) const { return owner_ == owner.Id(); }

    void operator()(Args... args) const {
        if (!IsAlive()) return;
        // A copy, because the function may well replace the callback that holds it.
        Guarded([&, function = function_] { function(std::forward<Args>(args)...); });
    }

private:
    template <class Function>
    void Store(Function function) {
        if constexpr (std::is_invocable_v<Function&, Args...>) {
            function_ = std::move(function);
        } else {
            function_ = [function = std::move(function)](Args...) mutable { function(); };
        }
    }

    ObjectId owner_;
    std::function<void(Args...)> function_;
};

}  // namespace engine
