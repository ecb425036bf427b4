#pragma once
#include <cstdint>

namespace ka {

// The clock of the one running engine. Game time is scaled by TimeScale; the fixed physics step is
// in game time too, so slowing time and shrinking the step together keeps motion smooth.
class Time {
public:
    static float DeltaTime();          // scaled; inside a fixed step it is the fixed step
    static float UnscaledDeltaTime();
    static float TimeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    static float FixedDeltaTime() { return _fixedDeltaTime; }
    static void SetFixedDeltaTime(float step) { _fixedDeltaTime = step > 1e-5f ? step : 1e-5f; }
    static double GameTime() { return _gameTime; }        // scaled seconds since start
    static double UnscaledTime() { return _unscaledTime; }
    static uint64_t FrameCount() { return _frameCount; }
    static int MaxStepsPerFrame() { return _maxSteps; }
    static void SetMaxStepsPerFrame(int steps) { _maxSteps = steps < 1 ? 1 : steps; }
    // How far the clock is between the last fixed step and the next, 0..1: for drawing bodies
    // between steps.
    static float FixedStepAlpha() { return _alpha; }
    static bool InFixedStep() { return _inFixedStep; }

private:
    friend class Engine;
    static void Reset();

    static inline float _deltaTime = 0;
    static inline float _unscaledDeltaTime = 0;
    static inline float _timeScale = 1;
    static inline float _fixedDeltaTime = 0.02f;
    static inline double _gameTime = 0;
    static inline double _unscaledTime = 0;
    static inline uint64_t _frameCount = 0;
    static inline int _maxSteps = 8;
    static inline float _alpha = 0;
    static inline bool _inFixedStep = false;
};

}  // namespace ka
