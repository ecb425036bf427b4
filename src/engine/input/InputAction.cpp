/*
 * Drives an action's bindings from the touchscreen and passes what their interactions report on to
 * listeners. On each Process every binding is sampled, the sample goes to its interaction states,
 * and these call back into Report, which updates the phase and invokes the matching event. The
 * first Process after Enable primes the states, so that controls already held are handled by the
 * action's rules. Listeners may disable the action in the middle of this, which is why the enabled
 * flag is tested again after each state.
 */
#include "engine/input/InputAction.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/input/InputSystem.h"
#include "engine/input/Touchscreen.h"

namespace ka {
namespace {

// Swallows what a silent catch-up with the controls would report.
class DiscardSink : public InteractionSink {
public:
    void Report(InputActionPhase, const InputInteraction&, double) override {}
};

constexpr float PressPoint = 0.5f;

}  // namespace

InputAction::InputAction(std::string name, InputActionType type, std::string expectedControlType,
                         std::string interactions, bool initialStateCheck)
    : _name(std::move(name)), _type(type), _expectedControlType(std::move(expectedControlType)),
      _interactions(std::move(interactions)), _initialStateCheck(initialStateCheck) {}

InputAction::~InputAction() {
    if (_system) _system->Forget(*this);
}

// The action adds a raw pointer to itself to the system's list; Disable and the destructor are
// what take it out again.
void InputAction::Enable(InputSystem& system) {
    if (_enabled) return;
    _enabled = true;
    _primed = false;
    _system = &system;
    system._enabled.push_back(this);
}

void InputAction::Disable() {
    if (!_enabled) return;
    _enabled = false;
    if (_system) _system->Forget(*this);
    // With the system gone CurrentValue gives zero, so the cancel below reports a control at rest.
    _system = nullptr;
    // A gesture under way ends with the action, as if the finger had lifted.
    if (_phase == InputActionPhase::Started || _phase == InputActionPhase::Performed) {
        // The phase is set before the event, so a listener that asks the action finds it already
        // waiting.
        _phase = InputActionPhase::Waiting;
        Canceled.Invoke(InputCallbackContext(*this, InputActionPhase::Canceled, CurrentValue(), _sample.time,
                                             _sample.time, ""));
    }
    for (auto& binding : _bindings)
        for (auto& state : binding->_states) state->Reset();
}

ControlSample InputAction::Sample(const InputBinding& binding, const Touchscreen& screen, double now) const {
    ControlSample sample;
    sample.value = binding._control.Read(screen);
    // A press control counts from half way, 0.5 included; other kinds count as soon as they differ
    // from zero.
    sample.actuated = binding._control.kind == TouchControlKind::Press ? sample.value.x >= PressPoint
                                                                       : sample.value != glm::vec2(0, 0);
    sample.time = now;
    sample.position = screen.Position(binding._control.slot);
    // The shorter side is measured against 720, so a 1080 by 1920 screen has a scale of 1.5.
    sample.screenScale = std::min(screen.Size().x, screen.Size().y) / 720.0f;
    return sample;
}

void InputAction::Prime(const Touchscreen& screen, double now) {
    _primed = true;
    if (_initialStateCheck) return;  // the first Process reports whatever the controls hold now
    DiscardSink discard;
    for (auto& binding : _bindings) {
        const ControlSample sample = Sample(*binding, screen, now);
        // A button already held waits for its release: only a fresh press counts.
        if (_type == InputActionType::Button) binding->_waitForRelease = sample.actuated;
        else
            for (auto& state : binding->_states) state->Process(sample, discard);
    }
}

void InputAction::Process(const Touchscreen& screen, double now) {
    if (!_enabled) return;
    if (!_primed) Prime(screen, now);
    for (auto& binding : _bindings) {
        const ControlSample sample = Sample(*binding, screen, now);
        // The held button's samples are skipped up to the first one that is released. That one
        // goes on to the states, which are still at rest, and the next press is reported as usual.
        if (binding->_waitForRelease) {
            if (sample.actuated) continue;
            binding->_waitForRelease = false;
        }
        for (auto& state : binding->_states) {
            // Report takes the value and time for its context from here, so the sample must be
            // stored before the state runs.
            _sample = sample;
            state->Process(sample, *this);
            if (!_enabled) return;  // a listener disabled us
        }
    }
}

void InputAction::Report(InputActionPhase phase, const InputInteraction& from, double startTime) {
    const InputCallbackContext context(*this, phase, _sample.value, _sample.time, startTime, from.Name());
    switch (phase) {
    case InputActionPhase::Started:
        _phase = phase;
        Started.Invoke(context);
        break;
    case InputActionPhase::Performed:
        _phase = phase;
        Performed.Invoke(context);
        break;
    case InputActionPhase::Canceled:
        // A canceled gesture leaves the action waiting; listeners see the canceled phase only in
        // the context.
        _phase = InputActionPhase::Waiting;
        Canceled.Invoke(context);
        break;
    case InputActionPhase::Waiting:
        break;
    }
}

// Reads the screen directly instead of the last sample. The longest value wins, so (0, -0.8) beats
// (0.3, 0), and on a tie the earlier binding is kept.
glm::vec2 InputAction::CurrentValue() const {
    const InputSystem* system = _system;
    if (!system) return {0, 0};
    glm::vec2 best{0, 0};
    for (const auto& binding : _bindings) {
        const glm::vec2 value = binding->_control.Read(system->Screen());
        if (glm::length(value) > glm::length(best)) best = value;
    }
    return best;
}

}  // namespace ka
