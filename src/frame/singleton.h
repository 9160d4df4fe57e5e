#pragma once

#include "engine/core/engine.h"
#include "frame/prelude.h"

// The managers' instances are kept with the engine, so that a test can stop the app and start it again.
namespace morvelle::Pattern {

/// The base of a manager that is a component of the scene.
template <class T>
class Singleton : public Component {
public:
    /// Names the node that is made when the scene has no such manager; a manager in a namespace hides it.
    static constexpr std::string_view kNamespace = "";

    /// The manager in the scene, made on demand. Empty for good once it is destroyed or the app quits.
    static Handle<T> Instance() {
        Slot& slot = Use<Slot>();
        if (slot.applicationIsQuitting) return {};
        if (slot._instance) return slot._instance;

        Node& scene = Engine::Get().Scene();
        slot._instance = scene.GetInChildren<T>();
        if (!slot._instance)
            slot._instance =
                &scene.AddChild(std::string(T::kNamespace).append(T::Type().name)).template Add<T>();
        return slot._instance;
    }

    static bool HasInstance() { return Use<Slot>()._instance != nullptr; }
    static bool IsDestroyed() { return !HasInstance(); }

protected:
    void OnDestroy() override { Use<Slot>() = {.applicationIsQuitting = true}; }
    void OnApplicationQuit() override { Singleton::OnDestroy(); }

private:
    struct Slot {
        Handle<T> _instance;
        bool applicationIsQuitting = false;
    };
};

/// The base of a manager that is a plain object, made on first use.
template <class T>
class NonMonoSingleton {
public:
    static T* Instance() { return &Use<T>(); }
};

}  // namespace morvelle::Pattern
