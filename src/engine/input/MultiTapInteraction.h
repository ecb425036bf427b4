#pragma once
#include "engine/input/InputInteraction.h"

namespace ka {

// "MultiTap(tapCount=2,tapTime=0.2,tapDelay=0.4)": `tapCount` taps, each released within
// `tapTime` of its press, each press within `tapDelay` of the previous release. Started on the
// first press, performed on the release of the last tap; canceled when a tap is held too long or
// the next one is too late, or when a finger travels TapSlop pixels (at 720 px on the screen's
// shorter side) or more between its press and its release: that was a drag, not a tap.
class MultiTapInteraction : public InputInteraction {
public:
    // A finger tap on glass is short; 0.2 s keeps deliberate presses (the start of a drag or a hold)
    // from counting as taps.
    static constexpr double DefaultTapTime = 0.2;
    static constexpr float TapSlop = 20;

    MultiTapInteraction(int tapCount, double tapTime, double tapDelay)
        : _tapCount(tapCount), _tapTime(tapTime), _tapDelay(tapDelay) {}
    const char* Name() const override { return "MultiTap"; }
    void Process(const ControlSample& sample, InteractionSink& sink) override;
    void Reset() override { _state = State::Waiting; }

    int TapCount() const { return _tapCount; }
    double TapTime() const { return _tapTime; }
    double TapDelay() const { return _tapDelay; }

private:
    enum class State { Waiting, Pressed, Released, HeldTooLong };
    void Cancel(InteractionSink& sink);

    int _tapCount;
    double _tapTime;
    double _tapDelay;
    State _state = State::Waiting;
    int _taps = 0;
    double _startTime = 0;
    double _pressTime = 0;
    double _releaseTime = 0;
    glm::vec2 _pressPosition{0, 0};
};

}  // namespace ka
