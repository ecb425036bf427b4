#pragma once
#include "engine/input/InputInteraction.h"

namespace ka {

// "Hold(duration=1)": started on press, performed once the press has lasted `duration` seconds
// however the finger moved meanwhile, canceled on release (also after it was performed).
class HoldInteraction : public InputInteraction {
public:
    explicit HoldInteraction(double duration) : _duration(duration) {}
    const char* Name() const override { return "Hold"; }
    void Process(const ControlSample& sample, InteractionSink& sink) override;
    void Reset() override { _state = State::Waiting; }

    double Duration() const { return _duration; }

private:
    enum class State { Waiting, Pressed, Performed };
    double _duration;
    State _state = State::Waiting;
    double _pressTime = 0;
};

}  // namespace ka
