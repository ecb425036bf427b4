#pragma once
#include <algorithm>
#include <cstdint>

namespace ka {

// The clock of one engine. Game time is scaled by TimeScale; the fixed physics step is in game time
// too, so slowing time and shrinking the step together keeps motion smooth. Only the engine's frame
// moves it forward.
class Clock {
public:
    float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }  // scaled
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float TimeScale() const { return _timeScale; }
    // From 0 (stopped) to MaxTimeScale; NaN stops the clock rather than poisoning every body.
    static constexpr float MaxTimeScale = 100;
    void SetTimeScale(float scale) { _timeScale = scale > 0 ? std::min(scale, MaxTimeScale) : 0; }
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float step) { _fixedDeltaTime = step > 1e-5f ? step : 1e-5f; }
    double GameTime() const { return _gameTime; }  // scaled seconds since start
    double UnscaledTime() const { return _unscaledTime; }
    uint64_t FrameCount() const { return _frameCount; }
    int MaxStepsPerFrame() const { return _maxSteps; }
    void SetMaxStepsPerFrame(int steps) { _maxSteps = steps < 1 ? 1 : steps; }
    // How far the clock is between the last fixed step and the next, 0..1: for drawing bodies
    // between steps.
    float FixedStepAlpha() const { return _alpha; }
    bool InFixedStep() const { return _inFixedStep; }

private:
    friend class Engine;

    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    float _timeScale = 1;
    float _fixedDeltaTime = 0.02f;
    double _gameTime = 0;
    double _unscaledTime = 0;
    uint64_t _frameCount = 0;
    int _maxSteps = 8;
    float _alpha = 0;
    bool _inFixedStep = false;
};

}  // namespace ka
