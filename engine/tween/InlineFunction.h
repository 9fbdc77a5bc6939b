/*
 * Stores a callable of any fitting type in a byte buffer and reaches it through a table of three
 * functions made for that type: invoke, move and destroy. The pointer to the table doubles as the
 * flag for being filled, so it must be set exactly while the buffer holds a live object. Moving
 * hands over both the callable and the table pointer and leaves the source empty.
 */
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Signature, std::size_t CAPACITY = 48>
class InlineFunction;

// A move-only callable kept inside the object itself, never on the heap, so pooled records
// that hold one allocate nothing when they are filled, moved or run. A callable larger than
// CAPACITY does not compile: capture handles and pointers, not containers.
template <class R, class... Args, std::size_t CAPACITY>
class InlineFunction<R(Args...), CAPACITY> {
public:
    InlineFunction() = default;

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
        InlineFunction(F&& function) {  // NOLINT: converting on purpose, like std::function
        using Stored = std::decay_t<F>;
        static_assert(sizeof(Stored) <= CAPACITY, "the callable captures too much to be stored inline");
        static_assert(alignof(Stored) <= alignof(std::max_align_t), "the callable is over-aligned");
        // The move operations are noexcept, so a callable that threw while moving would end the
        // program.
        static_assert(std::is_nothrow_move_constructible_v<Stored>, "the callable must move without throwing");
        ::new (static_cast<void*>(storage)) Stored(std::forward<F>(function));
        ops = &OPS<Stored>;
    }

    InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            // The old callable must be destroyed before TakeFrom builds the new one in the same
            // bytes. On self-assignment this would destroy the very callable to be kept, hence the
            // check above.
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return ops != nullptr; }
    // Precondition: not empty, since ops is followed without a check. Test with operator bool
    // first.
    R operator()(Args... args) { return ops->invoke(storage, std::forward<Args>(args)...); }

    void Reset() {
        if (ops) ops->destroy(storage);
        ops = nullptr;
    }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*move)(void* from, void* to) noexcept;
        void (*destroy)(void*) noexcept;
    };

    template <class F>
    static constexpr Ops OPS{
        [](void* f, Args&&... args) -> R { return (*static_cast<F*>(f))(std::forward<Args>(args)...); },
        [](void* from, void* to) noexcept {
            ::new (to) F(std::move(*static_cast<F*>(from)));
            static_cast<F*>(from)->~F();
        },
        [](void* f) noexcept { static_cast<F*>(f)->~F(); },
    };

    // Expects this object to be empty; a callable still stored here would be overwritten without
    // its destructor running.
    void TakeFrom(InlineFunction& other) noexcept {
        if (!other.ops) return;
        other.ops->move(other.storage, storage);
        // The move has already destroyed the source's callable, so the source must be marked empty
        // or its Reset would destroy it twice.
        ops = std::exchange(other.ops, nullptr);
    }

    alignas(std::max_align_t) unsigned char storage[CAPACITY];
    const Ops* ops = nullptr;
};

}  // namespace Engine
