/*
 * Wraps different kinds of callable behind one plain function pointer, the thunk, plus an untyped
 * target. Each factory sets a thunk that casts the target back to the type it was made from, and
 * an identity that makes equality possible. Only lambdas are owned; a member target is a bare
 * pointer that must outlive every call.
 */
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace Engine {

// A comparable callable: an object and a member function, a free function, or a
// lambda (compared by the identity of its stored copy, so keep the delegate as a token).
template <class... Args>
class Delegate {
    using Thunk = void (*)(void*, Args...);
    // The address of Id, not its value, identifies the function: each Method has its own
    // instantiation and so its own address.
    template <auto Method>
    struct Tag {
        static inline const char Id = 0;
    };

public:
    Delegate() = default;

    template <auto Method, class T>
    static Delegate Member(T* target) {
        Delegate d;
        d.target = target;
        d.identity = &Tag<Method>::Id;
        d.thunk = [](void* t, Args... args) { (static_cast<T*>(t)->*Method)(std::forward<Args>(args)...); };
        return d;
    }

    template <auto Function>
    static Delegate Free() {
        Delegate d;
        d.identity = &Tag<Function>::Id;
        d.thunk = [](void*, Args... args) { Function(std::forward<Args>(args)...); };
        return d;
    }

    // Copies of the delegate share one stored callable, including any state it changes. Wrapping
    // the same lambda twice makes two unequal delegates.
    template <class F>
    static Delegate Lambda(F&& function) {
        using Stored = std::decay_t<F>;
        Delegate d;
        auto stored = std::make_shared<Stored>(std::forward<F>(function));
        d.target = stored.get();
        d.identity = stored.get();
        d.keepAlive = std::move(stored);
        d.thunk = [](void* t, Args... args) { (*static_cast<Stored*>(t))(std::forward<Args>(args)...); };
        return d;
    }

    explicit operator bool() const { return thunk != nullptr; }
    // A default-constructed delegate has no thunk, so test it with bool before calling.
    void operator()(Args... args) const { thunk(target, std::forward<Args>(args)...); }
    bool operator==(const Delegate& other) const { return target == other.target && identity == other.identity; }
    const void* Target() const { return target; }

private:
    void* target = nullptr;
    const void* identity = nullptr;
    Thunk thunk = nullptr;
    std::shared_ptr<void> keepAlive;
};

}  // namespace Engine
