#pragma once

#include "engine/core/MissingReferenceError.h"
#include "engine/core/ObjectLife.h"

#include <cstddef>
#include <type_traits>

namespace Engine {

// Handle to an engine object: cheap to copy, false once the object is destroyed,
// never dangling. Using an absent handle raises MissingReferenceError naming the type.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr(object), life(object ? object->Life() : nullptr) { Hold(); }
    Ref(T& object) : Ref(&object) {}
    // For interfaces that are not objects themselves: the pointer and the life of
    // the object that implements them.
    Ref(T* object, ObjectLife* objectLife) : ptr(object), life(object ? objectLife : nullptr) { Hold(); }
    Ref(const Ref& other) : ptr(other.ptr), life(other.life), missingReason(other.missingReason) { Hold(); }
    Ref(Ref&& other) noexcept : ptr(other.ptr), life(other.life), missingReason(other.missingReason) {
        other.ptr = nullptr;
        other.life = nullptr;
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr(other.ptr), life(other.life), missingReason(other.missingReason) {
        Hold();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(Ref<U>&& other)
    noexcept : ptr(other.ptr), life(other.life), missingReason(other.missingReason) {
        other.ptr = nullptr;
        other.life = nullptr;
    }
    ~Ref() { Drop(); }

    Ref& operator=(const Ref& other) {
        if (other.life) other.life->Hold();  // first, so assigning a handle to itself keeps the block
        Drop();
        ptr = other.ptr;
        life = other.life;
        missingReason = other.missingReason;
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Drop();
            ptr = other.ptr;
            life = other.life;
            missingReason = other.missingReason;
            other.ptr = nullptr;
            other.life = nullptr;
        }
        return *this;
    }

    // An absent handle that explains why it is absent when used.
    static Ref Missing(const char* reason) {
        Ref r;
        r.missingReason = reason;
        return r;
    }

    explicit operator bool() const { return ptr && life && life->Alive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    T* Get() const {
        if (!*this) ThrowAbsent();
        return ptr;
    }
    // The pointer if alive, otherwise null; for code that tests before use.
    T* TryGet() const { return *this ? ptr : nullptr; }

    template <class U>
    Ref<U> As() const {
        if (!*this) return Ref<U>();
        U* cast = dynamic_cast<U*>(ptr);
        return cast ? Ref<U>(cast, life) : Ref<U>();
    }

    // Same object seen as another type without a run-time check; keeps "destroyed"
    // distinguishable from "never set". U must be T's base or derived class.
    template <class U>
    Ref<U> StaticAs() const {
        Ref<U> same;
        same.life = life;
        same.Hold();
        same.missingReason = missingReason;
        same.ptr = *this ? static_cast<U*>(ptr) : nullptr;  // never cast a freed object
        return same;
    }
    bool IsSet() const { return life != nullptr; }

    // Identity: two handles are equal when they name the same object (alive or not).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return life == other.life;
    }
    bool operator==(std::nullptr_t) const { return !*this; }
    const void* Identity() const { return life; }

private:
    template <class U>
    friend class Ref;

    void Hold() const {
        if (life) life->Hold();
    }
    void Drop() {
        if (life) life->Drop();
    }

    [[noreturn]] void ThrowAbsent() const {
        if (missingReason) ThrowMissingReference(typeid(T), missingReason);
        if (life) ThrowMissingReference(typeid(T), "'" + life->LastKnownPath() + "' has been destroyed");
        ThrowMissingReference(typeid(T), "the reference is not set");
    }

    T* ptr = nullptr;
    ObjectLife* life = nullptr;
    const char* missingReason = nullptr;
};

}  // namespace Engine
