#pragma once

#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Light;
class MeshRenderer;

/// The renderers and lights that are enabled, which every camera looks through.
struct SceneRegistry {
    std::vector<Handle<MeshRenderer>> renderers;
    std::vector<Handle<Light>> lights;

    template <class T>
    static void Enlist(std::vector<Handle<T>>& list, T& member, bool enlisted) {
        std::erase_if(list, [&](const Handle<T>& entry) { return !entry || entry.Get() == &member; });
        if (enlisted) list.emplace_back(&member);
    }
};

}  // namespace engine
