/*
 * Recognises a run of taps as a state machine fed one control sample at a time. Waiting and
 * Released look for a press, Pressed judges it until it lifts, and HeldTooLong sits out a press
 * that has failed. Limits are tested when a sample arrives, so a late gesture is canceled by the
 * next Process call and not by a timer.
 */
#include "engine/input/MultiTapInteraction.h"

#include <glm/geometric.hpp>

namespace ka {

void MultiTapInteraction::Cancel(InteractionSink& sink) {
    _state = State::Waiting;
    sink.Report(InputActionPhase::Canceled, *this, _startTime);
}

void MultiTapInteraction::Process(const ControlSample& sample, InteractionSink& sink) {
    switch (_state) {
    case State::HeldTooLong:
        // The press that failed the gesture must lift before a new one can begin.
        if (!sample.actuated) _state = State::Waiting;
        return;
    case State::Released:
        // Tested before the press is looked at: with a delay of 0.4, a press 0.5 s after the
        // release cancels, then starts anew.
        if (sample.time - _releaseTime > _tapDelay) {
            Cancel(sink);
            // A press that came too late still begins a sequence of its own.
            Process(sample, sink);
            return;
        }
        if (!sample.actuated) return;
        _state = State::Pressed;
        _pressTime = sample.time;
        _pressPosition = sample.position;
        return;
    case State::Waiting:
        if (!sample.actuated) return;
        _state = State::Pressed;
        _taps = 0;
        _startTime = _pressTime = sample.time;
        _pressPosition = sample.position;
        sink.Report(InputActionPhase::Started, *this, _startTime);
        return;
    case State::Pressed:
        // At a screenScale of 1.5 the limit is 30 pixels.
        if (glm::distance(sample.position, _pressPosition) >= TapSlop * sample.screenScale) {
            Cancel(sink);
            if (sample.actuated) _state = State::HeldTooLong;
            return;
        }
        // Comes before the release test, so a lift that is too late cancels instead of counting.
        if (sample.time - _pressTime > _tapTime) {
            Cancel(sink);
            if (sample.actuated) _state = State::HeldTooLong;
            return;
        }
        if (sample.actuated) return;
        if (++_taps < _tapCount) {
            _state = State::Released;
            _releaseTime = sample.time;
            return;
        }
        _state = State::Waiting;
        sink.Report(InputActionPhase::Performed, *this, _startTime);
        return;
    }
}

}  // namespace ka
