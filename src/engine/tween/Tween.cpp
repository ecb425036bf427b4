/*
 * Adjusts or stops a tween through a handle that shares its state with the runner. Setters write
 * straight into that state, so the next update sees a change made while the tween is under way.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenState.h"

namespace ka {

Tween& Tween::SetEase(Ease ease) {
    if (_state) _state->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (_state) _state->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int loops) {
    // Zero becomes one loop; a negative count is kept and never runs out.
    if (_state) _state->loops = loops == 0 ? 1 : loops;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (_state) _state->unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_state) _state->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!_state || _state->done) return;
    // Set before the callbacks, so one that kills this tween again returns at the check above.
    _state->done = true;
    if (!complete || _state->owner.expired()) return;
    // A tween killed during its delay has not read its start value yet, and apply may depend on
    // it: Rotate works out its turn in begin.
    if (!_state->started && _state->begin) _state->begin();
    if (_state->apply) _state->apply(Evaluate(_state->ease, 1));
    if (_state->onComplete) _state->onComplete();
}

bool Tween::IsActive() const { return _state && !_state->done && !_state->owner.expired(); }

}  // namespace ka
