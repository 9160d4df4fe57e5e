#pragma once

#include <coroutine>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

/// A coroutine that reads like the steps it runs. It does nothing until a component starts it:
///
///     Routine Door::Slam(float delay) {
///         co_await Seconds(delay);
///         Close();
///     }
///     StartRoutine(Slam(0.5f));
///
/// Take parameters by value, and write routines as member functions: a lambda's captures would not outlive
/// the first wait.
class [[nodiscard]] Routine {
public:
    /// What a suspended routine waits for.
    struct Wait {
        bool atEndOfFrame = false;
        double seconds = 0;
        std::function<bool()> until;
    };

    struct promise_type {
        Wait wait;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Frame = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (frame_) frame_.destroy();
    }

private:
    friend class Scheduler;
    explicit Routine(Frame frame) : frame_(frame) {}

    Frame frame_;
};

/// Resumes in the first later frame at which that much app time has passed.
struct Seconds : std::suspend_always {
    explicit Seconds(double seconds) : seconds(seconds) {}
    void await_suspend(Routine::Frame frame) const { frame.promise().wait = {.seconds = seconds}; }
    double seconds;
};

struct NextFrame : std::suspend_always {
    void await_suspend(Routine::Frame frame) const { frame.promise().wait = {}; }
};

/// Resumes after the next layout and drawing.
struct EndOfFrame : std::suspend_always {
    void await_suspend(Routine::Frame frame) const { frame.promise().wait = {.atEndOfFrame = true}; }
};

/// Goes on at once if the condition holds, else in the first frame in which it does.
template <class Condition>
struct Until : std::suspend_always {
    static_assert(std::is_trivially_copyable_v<Condition>,
                  "Capture by reference: the routine's locals outlive the wait, and GCC 12 destroys a "
                  "closure inside co_await twice.");

    explicit Until(Condition condition) : condition(condition) {}
    bool await_ready() { return condition(); }
    void await_suspend(Routine::Frame frame) const { frame.promise().wait = {.until = condition}; }
    Condition condition;
};

}  // namespace engine
