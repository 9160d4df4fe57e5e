#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

/// A thread that works beside the caller on one task at a time, such as finding what of a frame changed
/// while the caller draws its shadows.
class SideThread {
public:
    SideThread();
    ~SideThread();
    SideThread(const SideThread&) = delete;
    SideThread& operator=(const SideThread&) = delete;

    /// Hands it the task, which must not be running one.
    void Start(std::function<void()> task);
    /// Waits until the task has run, and throws what it threw.
    void Wait();

private:
    void Serve();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> task_;
    bool busy_ = false, stopping_ = false;
    std::exception_ptr thrown_;
    std::thread thread_;
};

}  // namespace engine
