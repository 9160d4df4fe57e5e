#pragma once

#include <list>

#include "engine/core/component.h"

namespace engine {

/// Keeps the waiting routines and the delayed calls of all components. Reached through `Component`.
class Scheduler {
public:
    void Start(Component& owner, Routine routine);
    /// An `interval` of 0 makes it a single call.
    void Invoke(Component& owner, const Action& action, float delay, float interval);
    void CancelInvoke(const Component& owner, std::string_view action);

    void RunDueCalls();
    void ResumeRoutines(bool atEndOfFrame);

private:
    struct Running {
        Routine routine;
        Handle<Component> owner;
        int epoch;
        double wakeTime = 0;
        std::int64_t suspendedInFrame = 0;
        bool failed = false;

        bool IsOver() const;
    };
    struct DelayedCall {
        Handle<Component> owner;  ///< Emptied to cancel the call.
        const Action* action;
        double dueTime;
        float interval;
    };

    static bool IsDue(Running& running, bool atEndOfFrame);
    static void Resume(Running& running);

    // A list, because a running routine may start others.
    std::list<Running> routines_;
    std::vector<DelayedCall> calls_;
};

}  // namespace engine
