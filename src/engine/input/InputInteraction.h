#pragma once
#include <glm/vec2.hpp>

#include "engine/input/InputActionKinds.h"

namespace ka {

// What an interaction sees of its control at one moment of the input update.
struct ControlSample {
    glm::vec2 value{0, 0};
    bool actuated = false;  // a press past its press point, or a vector that is not zero
    double time = 0;        // unscaled seconds
    glm::vec2 position{0, 0};  // of the binding's finger, screen pixels
    float screenScale = 1;     // the screen's shorter side over 720 pixels, for distances a finger travels
};

class InputInteraction;

// Receives the phase changes an interaction decides on; the action turns them into its notices.
class InteractionSink {
public:
    virtual void Report(InputActionPhase phase, const InputInteraction& from, double startTime) = 0;

protected:
    ~InteractionSink() = default;
};

// Turns the samples of one bound control into started/performed/canceled. Called after every
// change of any touch control and once at the start of every frame, so timeouts are seen even
// while nothing moves.
class InputInteraction {
public:
    virtual ~InputInteraction() = default;
    // The name in descriptions ("Hold", "MultiTap"); empty for an action type's own behaviour.
    virtual const char* Name() const = 0;
    virtual void Process(const ControlSample& sample, InteractionSink& sink) = 0;
    // Back to waiting without a word: the action was disabled.
    virtual void Reset() = 0;
};

}  // namespace ka
