#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputActionMap.h"

namespace ka {

class InputSystem;

// A set of action maps read from a JSON description (usually a string built into the program):
//   {"name": "Controls", "maps": [{"name": "Main",
//      "actions": [{"name": "Tap", "type": "Button", "expectedControlType": "Button",
//                   "interactions": "Hold(duration=1)", "initialStateCheck": false}],
//      "bindings": [{"path": "<Touchscreen>/touch0/press", "action": "Tap", "interactions": ""}]}]}
// "type" is Value, Button or PassThrough; "expectedControlType" Button, Vector2 or Delta (or absent).
class InputActionAsset {
public:
    // Throws LoadError naming `source`, where in the description and what was expected.
    static std::unique_ptr<InputActionAsset> Parse(std::string_view description,
                                                   const std::string& source = "<built-in input actions>");

    const std::string& Name() const { return _name; }
    const std::vector<std::unique_ptr<InputActionMap>>& Maps() const { return _maps; }
    InputActionMap* FindActionMap(std::string_view name) const;
    // "Map/Action", or just "Action" to search every map.
    InputAction* FindAction(std::string_view name) const;

    void Enable(InputSystem& system);
    void Disable();

private:
    std::string _name;
    std::vector<std::unique_ptr<InputActionMap>> _maps;
};

}  // namespace ka
