#pragma once
// Emscripten's C++ library still has coroutines only under their draft name; the compiler finds
// the promise machinery in either place.
#if __has_include(<coroutine>)
#include <coroutine>
namespace ka::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace ka::coro
#else
#include <experimental/coroutine>
namespace ka::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace ka::coro
#endif
#include <cstdint>
#include <functional>
#include <memory>

namespace ka {

class Clock;
class Component;

// A timed behaviour written as a C++20 coroutine: a member function returning Routine that
// co_awaits Wait, WaitUnscaled, NextFrame or WaitUntil. Started by a component, resumed once per
// frame by the engine, stopped by handle, and ended with its owner.
class Routine {
public:
    enum class WaitKind { None, GameTime, UnscaledTime, NextFrame, Until };

    struct promise_type {
        const Clock* clock = nullptr;  // the clock of the engine that runs it
        WaitKind waitKind = WaitKind::None;
        double wakeAt = 0;
        uint64_t wakeFrame = 0;
        std::function<bool()> until;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Gives up ownership of the coroutine frame to the scheduler.
    Handle Release() {
        Handle h = _handle;
        _handle = nullptr;
        return h;
    }

private:
    Handle _handle = nullptr;
};

// Names a started routine; stopping a routine that has ended does nothing.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct WaitForSeconds {
    double seconds;
    bool unscaled;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForCondition {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle handle) noexcept;
    void await_resume() const noexcept {}
};

// Waits in game time: slowed by the time scale; the pause of the physics does not stop it.
inline WaitForSeconds Wait(double seconds) { return {seconds, false}; }
inline WaitForSeconds WaitUnscaled(double seconds) { return {seconds, true}; }
inline WaitForNextFrame NextFrame() { return {}; }
inline WaitForCondition WaitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

}  // namespace ka
