/*
 * Gives the touch tests a common scene: a headless engine, an input system, an enabled two-finger
 * action map and a count of every notice each action sends. A test injects touches, runs frames at
 * 60 per second so that they take effect, and then compares the counts or reads the actions'
 * values. Fixtures that derive from TouchScene and override SetUp must call its SetUp, or there is
 * no asset to work with.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"

namespace ka::testing {

// The shape of the play screen's touch map: two slots, a hold and a double tap on the first finger.
inline constexpr const char* TwoFingerMap = R"json({
  "name": "Touches",
  "maps": [{
    "name": "Main",
    "actions": [
      {"name": "FirstTouchPhased", "type": "Button", "expectedControlType": "Button"},
      {"name": "SecondTouchPhased", "type": "Button", "expectedControlType": "Button"},
      {"name": "HoldTouch", "type": "Button", "expectedControlType": "Button", "interactions": "Hold(duration=1)"},
      {"name": "FirstTouch", "type": "Value", "expectedControlType": "Vector2", "initialStateCheck": true},
      {"name": "SecondTouch", "type": "Value", "expectedControlType": "Vector2", "initialStateCheck": true},
      {"name": "DoubleTap", "type": "Button", "expectedControlType": "Button"},
      {"name": "FirstTouchDelta", "type": "Value", "expectedControlType": "Delta", "initialStateCheck": true},
      {"name": "DoubleTouchDelta", "type": "Value", "expectedControlType": "Delta", "initialStateCheck": true}
    ],
    "bindings": [
      {"path": "<Touchscreen>/touch1/position", "action": "SecondTouch"},
      {"path": "<Touchscreen>/touch0/position", "action": "FirstTouch"},
      {"path": "<Touchscreen>/touch0/press", "action": "DoubleTap", "interactions": "MultiTap(tapDelay=0.25)"},
      {"path": "<Touchscreen>/touch0/press", "action": "HoldTouch"},
      {"path": "<Touchscreen>/touch0/press", "action": "FirstTouchPhased"},
      {"path": "<Touchscreen>/touch1/press", "action": "SecondTouchPhased"},
      {"path": "<Touchscreen>/touch0/delta", "action": "FirstTouchDelta"},
      {"path": "<Touchscreen>/touch1/delta", "action": "DoubleTouchDelta"}
    ]
  }]
})json";

struct Notices {
    int started = 0;
    int performed = 0;
    int canceled = 0;
    // Lets a test compare all three counts at once, and whole maps of them against an earlier
    // snapshot.
    bool operator==(const Notices&) const = default;
};

// GoogleTest finds this operator by itself and uses it to print readable counts when a comparison
// fails.
inline std::ostream& operator<<(std::ostream& os, const Notices& n) {
    return os << "{started " << n.started << ", performed " << n.performed << ", canceled " << n.canceled << "}";
}

// A real engine with the input system, the two-finger map enabled, and every notice counted.
class TouchScene : public ::testing::Test {
protected:
    void SetUp() override {
        asset = InputActionAsset::Parse(TwoFingerMap);
        for (const auto& action : asset->FindActionMap("Main")->Actions()) {
            // Creates the entry at zero, so even an action that never fires can be looked up. The
            // listeners keep this reference, which stays valid because std::map does not move its
            // elements when others are added.
            Notices& n = notices[action->Name()];
            action->Started.Add([&n](const InputCallbackContext&) { ++n.started; });
            action->Performed.Add([&n](const InputCallbackContext&) { ++n.performed; });
            action->Canceled.Add([&n](const InputCallbackContext&) { ++n.canceled; });
        }
        // Comes after the listeners are added, so that no notice is missed.
        asset->Enable(input);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(1.0f / 60);
    }
    // Rounds to the nearest frame rather than cutting off: 0.23 s is 13.8 frames and runs as 14.
    void Run(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }
    void Touch(int slot, TouchPhase phase, glm::vec2 at = {400, 300}) { input.InjectTouch(slot, phase, at); }
    // The name must exist in the map, since FindAction gives null for an unknown one and the
    // result is dereferenced unchecked.
    InputAction& Action(const char* name) { return *asset->FindAction(name); }

    // The order of these members matters: input is initialised from engine, and destruction in
    // reverse order removes the asset before the engine.
    Engine engine;
    InputSystem& input = engine.Emplace<InputSystem>();
    std::unique_ptr<InputActionAsset> asset;
    std::map<std::string, Notices> notices;
};

}  // namespace ka::testing
