/*
 * Times a press from sample to sample: there is no timer, so it has to be fed while the control is
 * held.
 */
#include "engine/input/HoldInteraction.h"

namespace ka {

void HoldInteraction::Process(const ControlSample& sample, InteractionSink& sink) {
    if (_state == State::Waiting) {
        if (!sample.actuated) return;
        _state = State::Pressed;
        _pressTime = sample.time;
        sink.Report(InputActionPhase::Started, *this, _pressTime);
    }
    if (!sample.actuated) {
        _state = State::Waiting;
        sink.Report(InputActionPhase::Canceled, *this, _pressTime);
        return;
    }
    // With a duration of 1 and a press at 2.0, a sample at 2.5 does nothing and one at 3.0
    // performs. The change of state keeps it from performing twice.
    if (_state == State::Pressed && sample.time - _pressTime >= _duration) {
        _state = State::Performed;
        sink.Report(InputActionPhase::Performed, *this, _pressTime);
    }
}

}  // namespace ka
