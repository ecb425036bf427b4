/*
 * Groups named actions, which it owns, with a flat list of their bindings.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"

namespace ka {

class InputSystem;

class InputActionMap {
public:
    explicit InputActionMap(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return _actions; }
    // The reference stays valid as more actions are added, since the vector moves pointers, not
    // actions.
    InputAction& AddAction(std::unique_ptr<InputAction> action);
    InputAction* FindAction(std::string_view name) const;
    // Every binding of the map in the order the description lists them.
    const std::vector<const InputBinding*>& Bindings() const { return _bindings; }
    // Pass one of this map's own actions: the action takes ownership, and the map's bare pointer
    // is valid only while that action lives.
    void AddBinding(InputAction& action, std::unique_ptr<InputBinding> binding);

    void Enable(InputSystem& system);
    void Disable();
    bool Enabled() const;  // every action is

private:
    std::string _name;
    std::vector<std::unique_ptr<InputAction>> _actions;
    std::vector<const InputBinding*> _bindings;
};

}  // namespace ka
