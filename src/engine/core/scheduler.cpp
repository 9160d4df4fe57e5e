/*
 * Runs coroutines and delayed calls on behalf of components, driven by RunDueCalls and by
 * ResumeRoutines, which has one pass within the frame and one at its end. A started routine runs
 * at once up to its first wait, and Resume then notes when it may go on. Entries that finish, fail
 * or lose their owner are swept out after the walk, not during it.
 */
#include "engine/core/scheduler.h"

#include "engine/core/engine.h"

namespace engine {
namespace {

/// Frame times are rounded, so thirty sixtieths of a second may fall just short of half of one.
constexpr double kTimeTolerance = 1e-6;

bool HasCome(double time) {
    return Time().now + kTimeTolerance >= time;
}

}  // namespace

bool Scheduler::Running::IsOver() const {
    // Raising the owner's epoch ends all its earlier routines at once, without a search through
    // the list.
    return failed || routine.frame_.done() || !owner || owner->routineEpoch_ != epoch;
}

void Scheduler::Start(Component& owner, Routine routine) {
    routines_.push_back({std::move(routine), &owner, owner.routineEpoch_});
    Resume(routines_.back());
}

void Scheduler::ResumeRoutines(bool atEndOfFrame) {
    // Routines that are started meanwhile have had their turn.
    auto running = routines_.begin();
    // The count is fixed up front, and appending to a list leaves its iterators valid.
    for (size_t left = routines_.size(); left > 0; --left, ++running) {
        if (!running->IsOver() && IsDue(*running, atEndOfFrame)) Resume(*running);
    }
    routines_.remove_if([](const Running& each) { return each.IsOver(); });
}

bool Scheduler::IsDue(Running& running, bool atEndOfFrame) {
    const Routine::Wait& wait = running.routine.frame_.promise().wait;
    // Each pass serves just its own kind of wait.
    if (wait.atEndOfFrame || atEndOfFrame) return wait.atEndOfFrame == atEndOfFrame;
    // The frame check matters for NextFrame: its wait of 0 seconds is over at once, yet it must
    // not resume in the same frame.
    if (running.suspendedInFrame == Time().frame || !HasCome(running.wakeTime)) return false;
    if (!wait.until) return true;

    bool holds = false;
    // Presumed failed until the condition returns, so one that throws ends the routine instead of
    // being asked again in each frame.
    running.failed = true;
    Guarded([&] {
        holds = wait.until();
        running.failed = false;
    });
    return holds;
}

void Scheduler::Resume(Running& running) {
    // A routine that throws is left at its final suspension point, so it counts as done.
    Guarded([&] { running.routine.frame_.resume(); });
    // Still readable after the routine has ended, as the final suspension keeps its frame alive.
    running.wakeTime = Time().now + running.routine.frame_.promise().wait.seconds;
    running.suspendedInFrame = Time().frame;
}

void Scheduler::Invoke(Component& owner, const Action& action, float delay, float interval) {
    calls_.push_back({&owner, &action, Time().now + delay, interval});
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view action) {
    for (DelayedCall& call : calls_) {
        if (call.owner == &owner && call.action->name == action) call.owner = nullptr;
    }
}

void Scheduler::RunDueCalls() {
    for (size_t i = 0, count = calls_.size(); i < count; ++i) {
        // A copy, because the action may call Invoke and make the vector reallocate. Calls added
        // that way lie beyond count and wait for the next run.
        const DelayedCall call = calls_[i];
        if (!call.owner || !HasCome(call.dueTime)) continue;
        // Counted from the due time, not from now, so lateness does not add up: due at 1.0 with
        // interval 0.5 and run at 1.02, the next is due at 1.5.
        calls_[i].dueTime += call.interval;
        if (call.interval <= 0) calls_[i].owner = nullptr;
        Guarded([&] { call.action->bind({})(*call.owner, nullptr); });
    }
    std::erase_if(calls_, [](const DelayedCall& call) { return !call.owner; });
}

}  // namespace engine
