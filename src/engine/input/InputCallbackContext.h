#pragma once
#include <glm/vec2.hpp>

#include "engine/input/InputActionKinds.h"

namespace ka {

class InputAction;

// What a listener of an action's started/performed/canceled notice is told.
class InputCallbackContext {
public:
    InputCallbackContext(const InputAction& action, InputActionPhase phase, glm::vec2 value, double time,
                         double startTime, const char* interaction)
        : _action(&action), _phase(phase), _value(value), _time(time), _startTime(startTime),
          _interaction(interaction) {}

    const InputAction& Action() const { return *_action; }
    InputActionPhase Phase() const { return _phase; }
    // glm::vec2 for positions and deltas; float for a press (1 down, 0 up).
    template <class T> T ReadValue() const;
    double Time() const { return _time; }            // unscaled seconds
    double StartTime() const { return _startTime; }  // when the gesture began
    // "Hold", "MultiTap", or "" for the action type's own behaviour.
    const char* Interaction() const { return _interaction; }

private:
    const InputAction* _action;
    InputActionPhase _phase;
    glm::vec2 _value;
    double _time;
    double _startTime;
    const char* _interaction;
};

template <> inline glm::vec2 InputCallbackContext::ReadValue<glm::vec2>() const { return _value; }
template <> inline float InputCallbackContext::ReadValue<float>() const { return _value.x; }

}  // namespace ka
