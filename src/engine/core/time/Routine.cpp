/*
 * Ends, moves and frees coroutine frames, and lets each awaiter write into the promise what its
 * coroutine waits for, which RoutineScheduler::IsDue later reads.
 */
#include "engine/core/time/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/time/Clock.h"

namespace ka {

// Returning normally sends the coroutine to its final suspend, so the scheduler sees it as done
// and frees it.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("a routine threw and was ended: ") + e.what());
    } catch (...) {
        LogError("a routine threw and was ended");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far goes first, or it would leak.
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

void WaitForSeconds::await_suspend(Routine::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.waitKind = unscaled ? Routine::WaitKind::UnscaledTime : Routine::WaitKind::GameTime;
    // An absolute time: at 10 s, a wait of 0.5 wakes at 10.5.
    promise.wakeAt = (unscaled ? promise.clock->UnscaledTime() : promise.clock->GameTime()) + seconds;
}

void WaitForNextFrame::await_suspend(Routine::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.waitKind = Routine::WaitKind::NextFrame;
    promise.wakeFrame = promise.clock->FrameCount() + 1;
}

void WaitForCondition::await_suspend(Routine::Handle handle) noexcept {
    auto& promise = handle.promise();
    promise.waitKind = Routine::WaitKind::Until;
    // Moving is fine here, as await_ready has already made its one call.
    promise.until = std::move(condition);
}

}  // namespace ka
