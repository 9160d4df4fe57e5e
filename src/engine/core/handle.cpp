#include "engine/core/handle.h"

#include "engine/core/live_objects.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

constinit std::vector<Slot> slots;
constinit std::vector<std::uint32_t> freeSlots;

}  // namespace

Object::Object() {
    if (freeSlots.empty()) {
        freeSlots.push_back(slots.size());
        slots.emplace_back();
    }
    const std::uint32_t slot = freeSlots.back();
    freeSlots.pop_back();
    slots[slot].object = this;
    id_ = {slot, slots[slot].generation};
}

Object::~Object() {
    Expire();
}

Object* Object::Find(ObjectId id) {
    return id.slot < slots.size() && slots[id.slot].generation == id.generation ? slots[id.slot].object
                                                                                : nullptr;
}

void Object::Expire() {
    if (IsDestroyed()) return;
    slots[id_.slot] = {nullptr, id_.generation + 1};
    freeSlots.push_back(id_.slot);
}

std::size_t LiveObjectCount() {
    return slots.size() - freeSlots.size();
}

void ThrowEmptyHandle(const std::type_info& handleType) {
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(handleType.name(), nullptr, nullptr, nullptr), &std::free);
    throw std::logic_error(std::string("use of a missing or destroyed ") + name.get());
}

}  // namespace engine
