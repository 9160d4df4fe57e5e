#include "engine/core/engine.h"

#include <algorithm>
#include <chrono>

#include "engine/core/scheduler.h"

namespace engine {
namespace {

/// After a stall the simulation slows down rather than spending ever longer on catching up.
constexpr double kMostFixedBacklog = 0.25;

Engine* current = nullptr;

}  // namespace

DateTime Clock::Calendar() const {
    if (const auto& start = Engine::Get().config.calendarStart) return start->PlusSeconds(now);
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return {duration_cast<std::chrono::milliseconds>(sinceEpoch).count()};
}

Engine::Engine(EngineConfig config) : config(std::move(config)) {
    if (current) throw std::logic_error("an engine is already running");
    current = this;
    scene_.activeInScene_ = true;
    Use<Scheduler>();
}

Engine::~Engine() {
    for (Component* component : scene_.GetAllInChildren<Component>()) {
        Guarded([&] { component->OnApplicationQuit(); });
    }
    while (scene_.ChildCount() > 0) scene_.Child(scene_.ChildCount() - 1).DestroyNow();
    // Frees the frames of the routines, whose locals may still need the services.
    Use<Scheduler>().ResumeRoutines(true);
    graveyard_.clear();
    while (!ownedServices_.empty()) {
        const auto service = std::move(ownedServices_.back());
        ownedServices_.pop_back();
        std::ranges::replace(services_, service.get(), nullptr);
    }
    current = nullptr;
}

Engine& Engine::Get() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

void Engine::Step(double seconds) {
    ++clock.frame;
    clock.now += seconds;
    clock.delta = static_cast<float>(seconds);

    RunSystems(&System::OnBeginFrame);
    StartNewComponents();
    RunFixedSteps(seconds);

    RunHook(updating_, &Component::OnUpdate);
    Use<Scheduler>().RunDueCalls();
    Use<Scheduler>().ResumeRoutines(false);
    RunSystems(&System::OnAnimate);
    // What was made during the updates is set up before it is first drawn.
    StartNewComponents();
    RunHook(lateUpdating_, &Component::OnLateUpdate);

    RunSystems(&System::OnLayout);
    RunSystems(&System::OnDraw);

    Use<Scheduler>().ResumeRoutines(true);
    BuryDestroyed();
}

void Engine::WaitForWorld() {
    RunSystems(&System::WaitForWorld);
}

void Engine::SetPaused(bool paused) {
    if (std::exchange(paused_, paused) == paused) return;
    for (Component* component : scene_.GetAllInChildren<Component>()) {
        if (component->running_) Guarded([&] { component->OnApplicationPause(paused); });
    }
}

size_t Engine::NewServiceSlot() {
    static size_t count = 0;
    return count++;
}

void Engine::AddService(size_t slot, std::shared_ptr<void> service) {
    services_.resize(std::max(services_.size(), slot + 1));
    services_[slot] = service.get();
    ownedServices_.push_back(std::move(service));
}

void Engine::Schedule(Component& component) {
    if (std::exchange(component.scheduled_, true)) return;
    scheduled_.emplace_back(&component);
    starting_.emplace_back(&component);
    const std::uint8_t hooks = component.GetType().frameHooks;
    if (hooks & kFixedUpdateHook) fixedUpdating_.emplace_back(&component);
    if (hooks & kUpdateHook) updating_.emplace_back(&component);
    if (hooks & kLateUpdateHook) lateUpdating_.emplace_back(&component);
}

// The loops below go by index, because hooks add to the lists.

void Engine::StartNewComponents() {
    for (size_t i = 0; i < starting_.size(); ++i) {
        Component* component = starting_[i];
        if (!component || !component->running_ || std::exchange(component->started_, true)) continue;
        Guarded([&] { component->OnStart(); });
    }
    // One that was switched off before its start stays until the sweep, in case it is switched on again.
    std::erase_if(starting_, [](Component* component) { return !component || component->started_; });
}

void Engine::RunHook(const std::vector<Handle<Component>>& hooked, void (Component::*hook)()) {
    for (size_t i = 0; i < hooked.size(); ++i) {
        Component* component = hooked[i];
        if (component && component->running_ && component->started_) Guarded([&] { (component->*hook)(); });
    }
}

void Engine::RunSystems(void (System::*phase)()) {
    for (size_t i = 0; i < systems_.size(); ++i) Guarded([&] { (systems_[i]->*phase)(); });
}

void Engine::RunFixedSteps(double seconds) {
    fixedBacklog_ = std::min(fixedBacklog_ + seconds, kMostFixedBacklog);
    for (; fixedBacklog_ >= Clock::kFixedDelta; fixedBacklog_ -= Clock::kFixedDelta) {
        RunHook(fixedUpdating_, &Component::OnFixedUpdate);
        RunSystems(&System::OnFixedStep);
    }
    clock.fixedFraction = static_cast<float>(fixedBacklog_ / Clock::kFixedDelta);
}

void Engine::BuryDestroyed() {
    for (size_t i = 0; i < doomed_.size(); ++i) {
        if (Node* node = doomed_[i]) node->DestroyNow();
    }
    doomed_.clear();
    graveyard_.clear();
    if (!std::exchange(anyStopped_, false)) return;
    std::erase_if(scheduled_, [](Component* component) {
        return !component || !(component->scheduled_ = component->running_);
    });
    for (auto* list : {&starting_, &fixedUpdating_, &updating_, &lateUpdating_})
        std::erase_if(*list, [](Component* component) { return !component || !component->running_; });
}

}  // namespace engine
