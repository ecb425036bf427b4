/*
 * Drives the engine frame by frame, with Step as the one place where a frame runs. Step checks for
 * a quit first, then takes the frame's length, runs the engine and calls the observer.
 */
#include "engine/loop/GameLoop.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/loop/QuitSignals.h"

namespace ka {

GameLoop::GameLoop(Engine& engine, std::optional<float> fixedFrameTime)
    : _engine(engine), _fixedFrameTime(fixedFrameTime), _lastTicks(SDL_GetPerformanceCounter()) {}

void GameLoop::SetFixedFrameTime(std::optional<float> frameTime) {
    // Fixed frames leave _lastTicks alone, so without this the first real frame would also count
    // the time the fixed run took.
    if (_fixedFrameTime && !frameTime) _lastTicks = SDL_GetPerformanceCounter();
    _fixedFrameTime = frameTime;
}

bool GameLoop::QuitRequested() const { return _engine.QuitRequested() || QuitSignals::Received(); }

float GameLoop::NextFrameTime() {
    if (_fixedFrameTime) return *_fixedFrameTime;
    const uint64_t now = SDL_GetPerformanceCounter();
    const float dt = static_cast<float>(static_cast<double>(now - _lastTicks) / static_cast<double>(SDL_GetPerformanceFrequency()));
    _lastTicks = now;
    return dt > 0.25f ? 0.25f : dt;  // a stall (a dragged window, a debugger) is not a time jump
}

bool GameLoop::Step() {
    if (QuitRequested()) {
        _engine.RequestQuit();  // a signal becomes the engine's own quit, for whoever asks it
        return false;
    }
    _engine.Frame(NextFrameTime());
    if (_frameObserver) _frameObserver();
    return true;
}

LoopEnd GameLoop::RunUntil(const std::function<bool()>& done, int frameLimit) {
    for (int frame = 0;; ++frame) {
        // Asked before the limit, so a condition met by the last allowed frame gives Done, not
        // FrameLimit.
        if (done()) return LoopEnd::Done;
        if (frame >= frameLimit) return LoopEnd::FrameLimit;
        if (!Step()) return LoopEnd::Quit;
    }
}

int GameLoop::RunFrames(int count) {
    // Counted as a difference, because the engine may have run frames before this call.
    const uint64_t start = _engine.Time().FrameCount();
    auto ran = [&] { return static_cast<int>(_engine.Time().FrameCount() - start); };
    RunUntil([&] { return ran() >= count; }, count);
    return ran();
}

void GameLoop::Run() {
    while (Step()) {
    }
}

}  // namespace ka
