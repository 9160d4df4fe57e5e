/*
 * Runs tasks one at a time on a worker loop that shares the task slot, two flags and a caught
 * exception with the caller under one mutex, with one condition variable signalling both ways.
 */
#include "engine/core/side_thread.h"

#include <stdexcept>

namespace engine {

// The loop may run at once, so thread_ must stay the last member, after those that Serve uses.
SideThread::SideThread() : thread_([this] { Serve(); }) {}

SideThread::~SideThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void SideThread::Start(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        if (busy_) throw std::logic_error("a side thread is handed a task while it runs one");
        task_ = std::move(task);
        busy_ = true;
    }
    changed_.notify_all();
}

void SideThread::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    if (thrown_) std::rethrow_exception(std::exchange(thrown_, nullptr));
}

void SideThread::Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || task_; });
        // A task already handed over still runs after the stop request; only an empty slot ends
        // the loop.
        if (!task_) return;
        std::function<void()> task = std::move(task_);
        task_ = nullptr;
        lock.unlock();
        try {
            task();
        } catch (...) {
            lock.lock();
            thrown_ = std::current_exception();
            lock.unlock();
        }
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace engine
