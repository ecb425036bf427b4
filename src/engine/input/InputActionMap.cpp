/*
 * Looks up actions by name in the order they were added and passes enabling and disabling on to
 * each, storing no enabled state of its own.
 */
#include "engine/input/InputActionMap.h"

#include <algorithm>

namespace ka {

InputAction& InputActionMap::AddAction(std::unique_ptr<InputAction> action) {
    _actions.push_back(std::move(action));
    return *_actions.back();
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (const auto& action : _actions)
        if (action->Name() == name) return action.get();
    return nullptr;
}

void InputActionMap::AddBinding(InputAction& action, std::unique_ptr<InputBinding> binding) {
    // Recorded before the move, which leaves `binding` null.
    _bindings.push_back(binding.get());
    action.AddBinding(std::move(binding));
}

void InputActionMap::Enable(InputSystem& system) {
    for (const auto& action : _actions) action->Enable(system);
}

void InputActionMap::Disable() {
    for (const auto& action : _actions) action->Disable();
}

bool InputActionMap::Enabled() const {
    // all_of is true for an empty range, so a map without actions is ruled out first.
    return !_actions.empty() &&
           std::all_of(_actions.begin(), _actions.end(), [](const auto& a) { return a->Enabled(); });
}

}  // namespace ka
