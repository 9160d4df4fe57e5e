#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/date_time.h"

namespace engine {

/// What the engine is told about the app and the device when it starts.
struct EngineConfig {
    std::string packageDir;  ///< The app's own files, read-only.
    std::string dataDir;     ///< The persistent data folder.
    std::string appVersion;
    std::string packageId;
    /// No sound device, no keyring, nothing opened outside the app: how tools and tests run.
    bool headless = false;
    /// Makes the calendar start here and follow app time. Unset, it is the system's.
    std::optional<DateTime> calendarStart;
};

struct Clock {
    static constexpr float kFixedDelta = 0.02f;

    double now = 0;           ///< App time in seconds.
    float delta = 0;          ///< The length of this frame.
    std::int64_t frame = 0;   ///< 1 during the first frame.
    float fixedFraction = 0;  ///< How far this frame lies between the last fixed step and the next.

    /// The date and time of day.
    DateTime Calendar() const;
};

/// A service that takes part in the frame. Within a phase, systems run in the order of their first use.
class System {
public:
    virtual ~System() = default;

    /// First in a frame: input, host messages, HTTP completions.
    virtual void OnBeginFrame() {}
    /// After the components' fixed hooks: physics.
    virtual void OnFixedStep() {}
    /// After the components' updates, delayed calls and routines: tweens.
    virtual void OnAnimate() {}
    virtual void OnLayout() {}
    virtual void OnDraw() {}
    /// Blocks until work under way outside the frame is done. Its results still arrive in the next frame.
    virtual void WaitForWorld() {}
};

/// One run of an app: the scene, the clock and the services. There is one at a time, on the main thread.
class Engine {
public:
    explicit Engine(EngineConfig config);
    /// Tells the components that the app quits, destroys the scene, then the services, newest first.
    ~Engine();

    static Engine& Get();

    const EngineConfig config;
    Clock clock;
    Vec2 screenSize{540, 960};  ///< In pixels.
    int targetFrameRate = 30;

    /// The root of everything that runs.
    Node& Scene() { return scene_; }

    /// Runs one frame that lasts `seconds` of app time.
    void Step(double seconds);
    /// Blocks until the systems have nothing under way, which is how a virtual clock lets requests take no
    /// time.
    void WaitForWorld();

    void SetPaused(bool paused);
    /// Asks whoever steps the engine to stop.
    void Quit() { quitRequested_ = true; }
    bool IsQuitRequested() const { return quitRequested_; }

    /// This run's `T`, made on first use. A `System` joins the frame from then on.
    template <class T>
    T& Use() {
        static const size_t slot = NewServiceSlot();
        if (slot >= services_.size() || !services_[slot]) {
            auto service = std::make_shared<T>();
            if constexpr (std::derived_from<T, System>) systems_.push_back(service.get());
            AddService(slot, std::move(service));
        }
        return *static_cast<T*>(services_[slot]);
    }

private:
    friend class Component;
    friend class Node;

    static size_t NewServiceSlot();
    void AddService(size_t slot, std::shared_ptr<void> service);

    void Schedule(Component& component);
    void StartNewComponents();
    void RunHook(const std::vector<Handle<Component>>& hooked, void (Component::*hook)());
    void RunSystems(void (System::*phase)());
    void RunFixedSteps(double seconds);
    void BuryDestroyed();

    Node scene_{"Scene"};
    // The enabled components in the order they were enabled: all of them, those yet to start, and those whose
    // class has each frame hook. Those that have stopped leave at the end of the frame.
    std::vector<Handle<Component>> scheduled_, starting_, fixedUpdating_, updating_, lateUpdating_;
    bool anyStopped_ = false;  ///< Since the lists were last swept.
    std::vector<Handle<Node>> doomed_;
    std::vector<std::unique_ptr<Node>> graveyard_;  ///< Destroyed, but perhaps still on the call stack.

    std::vector<void*> services_;  ///< By slot.
    std::vector<std::shared_ptr<void>> ownedServices_;
    std::vector<System*> systems_;

    double fixedBacklog_ = 0;
    bool paused_ = false;
    bool quitRequested_ = false;
};

template <class T>
T& Use() {
    return Engine::Get().Use<T>();
}

inline const Clock& Time() {
    return Engine::Get().clock;
}

}  // namespace engine
