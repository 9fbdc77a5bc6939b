#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Wait.h"

#include <cstdint>
#include <exception>
#include <utility>

namespace Engine {

class RoutineScheduler;

// A resumable task: a C++ coroutine that co_awaits Wait values. Started on a
// behaviour (Behaviour::StartRoutine), it runs at once up to its first wait and
// is then resumed by the world's frame; it stops with its owner or its handle.
class Routine {
public:
    struct promise_type {
        Wait Pending;
        // Absolute clock value (game or real seconds) at which a timed wait ends.
        double ResumeAt = 0;
        RoutineScheduler* Scheduler = nullptr;
        std::exception_ptr Error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Error = std::current_exception(); }

        struct WaitAwaiter {
            promise_type& promise;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept;
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(Wait wait) {
            Pending = std::move(wait);
            return WaitAwaiter{*this};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Release();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ~Routine() { Release(); }

    explicit operator bool() const { return static_cast<bool>(handle); }
    // Hands the coroutine over to whoever runs it.
    Handle Take() { return std::exchange(handle, {}); }

private:
    explicit Routine(Handle h) : handle(h) {}
    void Release() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

// Identifies a started routine; stopping through a handle of a finished routine does nothing.
struct RoutineHandle {
    std::uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace Engine
