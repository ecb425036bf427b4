/*
 * Turns a stream of control samples into started, performed and canceled reports by comparing each
 * sample with the one remembered before it, so an unchanged control reports nothing.
 */
#include "engine/input/DefaultInteractions.h"

namespace ka {

void PressInteraction::Process(const ControlSample& sample, InteractionSink& sink) {
    if (sample.actuated == _down) return;
    _down = sample.actuated;
    if (_down) {
        _startTime = sample.time;
        sink.Report(InputActionPhase::Started, *this, _startTime);
        sink.Report(InputActionPhase::Performed, *this, _startTime);
    } else {
        sink.Report(InputActionPhase::Canceled, *this, _startTime);
    }
}

// For samples 0, 0.5, 0.7, 0 along one axis the reports are none, started and performed,
// performed, canceled. All of them carry the time the control left rest.
void ValueInteraction::Process(const ControlSample& sample, InteractionSink& sink) {
    if (sample.value == _last) return;
    const bool wasAtRest = _last == glm::vec2(0, 0);
    _last = sample.value;
    if (_last == glm::vec2(0, 0)) {
        sink.Report(InputActionPhase::Canceled, *this, _startTime);
        return;
    }
    if (wasAtRest) {
        _startTime = sample.time;
        sink.Report(InputActionPhase::Started, *this, _startTime);
    }
    sink.Report(InputActionPhase::Performed, *this, _startTime);
}

// Coming back to zero is reported as performed like any other change, with the sample's own time
// as its start.
void PassThroughInteraction::Process(const ControlSample& sample, InteractionSink& sink) {
    if (sample.value == _last) return;
    _last = sample.value;
    sink.Report(InputActionPhase::Performed, *this, sample.time);
}

}  // namespace ka
