#pragma once
#include <functional>
#include <optional>

#include <cstdint>

namespace ka {

class Engine;

// How a run of frames ended.
enum class LoopEnd { Done, Quit, FrameLimit };

// The one game loop: it decides how long each frame is and when running stops. A window, a
// headless --frames run, every scenario wait and a browser's animation-frame callback all go
// through Step, RunFrames or RunUntil, so they all honour a quit the same way — the player's, the
// scene's (Engine::RequestQuit) or a SIGTERM/SIGINT caught by QuitSignals — within one frame.
class GameLoop {
public:
    // With a fixed frame time every frame is that long, so that headless runs repeat exactly;
    // without, a frame is the real time since the last one (a stall counts as a quarter second).
    GameLoop(Engine& engine, std::optional<float> fixedFrameTime);

    // One frame, unless a quit was asked: then nothing runs and it gives false. An outside driver
    // (the browser's main loop) calls this once per animation frame.
    bool Step();
    // Up to count frames, fewer when a quit comes; gives the number run.
    int RunFrames(int count);
    // Frames until done() holds (asked before each frame), a quit, or frameLimit frames.
    LoopEnd RunUntil(const std::function<bool()>& done, int frameLimit);
    // Frames until a quit: a window's run.
    void Run();

    bool QuitRequested() const;
    // The frame time of headless runs; none when frames follow the real clock.
    std::optional<float> FixedFrameTime() const { return _fixedFrameTime; }
    // Scripted runs fix it for their length, with a window as without. Back on the real clock, the
    // next frame counts from this moment.
    void SetFixedFrameTime(std::optional<float> frameTime);
    // Called after every frame, whoever runs it (a recording watches the frames of the steps it
    // wraps); an empty one stops watching.
    void SetFrameObserver(std::function<void()> observer) { _frameObserver = std::move(observer); }

private:
    float NextFrameTime();

    Engine& _engine;
    std::optional<float> _fixedFrameTime;
    uint64_t _lastTicks = 0;
    std::function<void()> _frameObserver;
};

}  // namespace ka
