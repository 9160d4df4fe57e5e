#pragma once

#include <concepts>
#include <cstdint>
#include <typeinfo>

namespace engine {

/// A slot in the table of live objects, and how often that slot had been used when the object took it.
struct ObjectId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  ///< 0 in an id that never named an object.
    auto operator<=>(const ObjectId&) const = default;
};

/// Anything that a `Handle` can refer to and that can own a callback. Main thread only.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    /// True once handles read as empty. A destroyed node's memory lasts until the frame ends.
    bool IsDestroyed() const { return Find(id_) == nullptr; }

    static Object* Find(ObjectId id);

protected:
    /// Empties every handle to this object, ahead of its destructor.
    void Expire();

private:
    ObjectId id_;
};

[[noreturn]] void ThrowEmptyHandle(const std::type_info& handleType);

/// A reference that owns nothing and reads as empty once its target is destroyed.
/// Going through an empty handle throws, which ends the current hook or callback with a line in the log.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) : id_(target ? target->Id() : ObjectId{}) {}
    template <std::derived_from<T> U>
    Handle(Handle<U> other) : id_(other.Id()) {}

    T* Get() const { return static_cast<T*>(Object::Find(id_)); }
    ObjectId Id() const { return id_; }

    operator T*() const { return Get(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = Get();
        if (!target) ThrowEmptyHandle(typeid(T));
        return *target;
    }

private:
    ObjectId id_;
};

}  // namespace engine
