/*
 * Owns the frames of suspended coroutines and resumes those whose wait is over. Start runs a
 * routine up to its first wait and keeps it only if it is unfinished; ResumeDue then polls the
 * entries once per call. Ending a routine takes two moves: its entry is marked stopped, and Sweep
 * destroys the frame and drops the entry, which it puts off while ResumeDue walks the list.
 */
#include "engine/core/time/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/scene/Lifetime.h"
#include "engine/core/time/Clock.h"

namespace ka {

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(const Lifetime& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    // Set before the first resume, because the awaiters read the clock through the promise.
    handle.promise().clock = &_clock;
    handle.resume();
    if (handle.done()) {
        handle.destroy();
        // Finished without waiting: the empty handle, id 0, matches no entry since ids start at 1.
        return {};
    }
    const uint64_t id = _nextId++;
    _entries.push_back({id, handle, owner.LifeToken(), &owner});
    return {id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& entry : _entries)
        if (entry.id == handle.id) entry.stopped = true;
    Sweep();
}

void RoutineScheduler::StopAll(const Lifetime& owner) {
    for (auto& entry : _entries)
        if (entry.ownerAddress == &owner) entry.stopped = true;
    Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return e.id == handle.id && !e.stopped && !e.owner.expired();
    });
}

bool RoutineScheduler::IsDue(const Routine::promise_type& promise) const {
    switch (promise.waitKind) {
        case Routine::WaitKind::GameTime: return _clock.GameTime() >= promise.wakeAt;
        case Routine::WaitKind::UnscaledTime: return _clock.UnscaledTime() >= promise.wakeAt;
        case Routine::WaitKind::NextFrame: return _clock.FrameCount() >= promise.wakeFrame;
        case Routine::WaitKind::Until: return !promise.until || promise.until();
        case Routine::WaitKind::None: return true;
    }
    return true;
}

void RoutineScheduler::ResumeDue() {
    ++_depth;
    // Routines started while resuming are appended and wait for the next frame.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = _entries[i];
        if (entry.stopped) continue;
        // Looked at before IsDue, as a wait condition may use the owner.
        if (entry.owner.expired()) {
            entry.stopped = true;
            continue;
        }
        if (!IsDue(entry.handle.promise())) continue;
        Routine::Handle handle = entry.handle;  // the vector may grow while it runs
        handle.promise().waitKind = Routine::WaitKind::None;
        handle.resume();
        // Found by index again, since a routine started meanwhile may have moved the entries.
        if (handle.done()) _entries[i].stopped = true;
    }
    --_depth;
    Sweep();
}

void RoutineScheduler::Sweep() {
    // Erasing now would shift entries under the loop in ResumeDue, which sweeps once its walk is
    // over.
    if (_depth > 0) return;
    std::erase_if(_entries, [](Entry& e) {
        if (!e.stopped) return false;
        e.handle.destroy();
        return true;
    });
}

void RoutineScheduler::Clear() {
    for (auto& entry : _entries) entry.stopped = true;
    const int depth = _depth;
    _depth = 0;
    Sweep();
    _depth = depth;
}

}  // namespace ka

