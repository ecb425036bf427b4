/*
 * Picks the frame delta, using the fixed step inside one, and puts the shared clock state back to
 * its starting values.
 */
#include "engine/core/Time.h"

namespace ka {

float Time::DeltaTime() { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
float Time::UnscaledDeltaTime() { return _unscaledDeltaTime; }

void Time::Reset() {
    _deltaTime = _unscaledDeltaTime = 0;
    _timeScale = 1;
    _fixedDeltaTime = 0.02f;
    _gameTime = _unscaledTime = 0;
    _frameCount = 0;
    _maxSteps = 8;
    _alpha = 0;
    _inFixedStep = false;
}

}  // namespace ka
