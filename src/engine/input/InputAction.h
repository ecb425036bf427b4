#pragma once
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/Signal.h"
#include "engine/input/InputActionKinds.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputCallbackContext.h"
#include "engine/input/Touchscreen.h"

namespace ka {

class InputSystem;

// A named action fed by its bound touch controls. Enabled actions are processed by the input
// system they were enabled on at the start of every frame: notices are sent from there, never from Enable itself,
// so listeners added just after enabling still hear the initial state check.
class InputAction final : private InteractionSink {
public:
    InputAction(std::string name, InputActionType type, std::string expectedControlType,
                std::string interactions, bool initialStateCheck);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return _name; }
    InputActionType Type() const { return _type; }
    const std::string& ExpectedControlType() const { return _expectedControlType; }
    const std::string& Interactions() const { return _interactions; }
    bool InitialStateCheck() const { return _initialStateCheck; }
    const std::vector<std::unique_ptr<InputBinding>>& Bindings() const { return _bindings; }
    void AddBinding(std::unique_ptr<InputBinding> binding) { _bindings.push_back(std::move(binding)); }

    void Enable(InputSystem& system);
    void Disable();
    bool Enabled() const { return _enabled; }
    InputActionPhase Phase() const { return _phase; }

    // The current value of the bound controls (the most actuated one), read live from the screen.
    template <class T> T ReadValue() const;

    Signal<const InputCallbackContext&> Started;
    Signal<const InputCallbackContext&> Performed;
    Signal<const InputCallbackContext&> Canceled;

    // Run by the input system after every touch change and once at the start of every frame.
    void Process(const Touchscreen& screen, double now);
private:
    friend class InputSystem;
    void Report(InputActionPhase phase, const InputInteraction& from, double startTime) override;
    void Prime(const Touchscreen& screen, double now);
    glm::vec2 CurrentValue() const;
    ControlSample Sample(const InputBinding& binding, const Touchscreen& screen, double now) const;

    std::string _name;
    InputActionType _type;
    std::string _expectedControlType;
    std::string _interactions;
    bool _initialStateCheck;
    std::vector<std::unique_ptr<InputBinding>> _bindings;
    bool _enabled = false;
    InputSystem* _system = nullptr;  // the one it is enabled on, while it lives
    bool _primed = false;
    InputActionPhase _phase = InputActionPhase::Waiting;
    ControlSample _sample;  // the sample being processed, for the notices it causes
};

template <> inline glm::vec2 InputAction::ReadValue<glm::vec2>() const { return CurrentValue(); }
template <> inline float InputAction::ReadValue<float>() const { return CurrentValue().x; }

}  // namespace ka
