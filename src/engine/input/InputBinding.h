#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputInteraction.h"
#include "engine/input/TouchControl.h"

namespace ka {

// One control bound to an action, with the interactions that read it (the binding's own, or else
// the action's, or else the action type's plain behaviour).
class InputBinding {
public:
    InputBinding(std::string path, TouchControl control, std::string actionName, std::string interactions,
                 std::vector<std::unique_ptr<InputInteraction>> states)
        : _path(std::move(path)), _control(control), _actionName(std::move(actionName)),
          _interactions(std::move(interactions)), _states(std::move(states)) {}

    const std::string& Path() const { return _path; }
    const TouchControl& Control() const { return _control; }
    const std::string& ActionName() const { return _actionName; }
    const std::string& Interactions() const { return _interactions; }  // as written on the binding

private:
    friend class InputAction;

    std::string _path;
    TouchControl _control;
    std::string _actionName;
    std::string _interactions;
    std::vector<std::unique_ptr<InputInteraction>> _states;
    bool _waitForRelease = false;  // held when the action was enabled without an initial state check
};

}  // namespace ka
