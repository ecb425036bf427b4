// A PassThrough action reports every change of its control as it comes, the return to zero too,
// and never starts or cancels: unlike a Value action, a lift is one more performed notice.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"

namespace ka {
namespace {

// One action reads a single number and the other a pair, both from the same finger, so one touch
// event can change either control or both.
constexpr const char* PassThroughMap = R"json({"name": "Raw", "maps": [{"name": "Main",
  "actions": [{"name": "Press", "type": "PassThrough", "expectedControlType": "Button"},
              {"name": "Where", "type": "PassThrough", "expectedControlType": "Vector2"}],
  "bindings": [{"path": "<Touchscreen>/touch0/press", "action": "Press"},
               {"path": "<Touchscreen>/touch0/position", "action": "Where"}]}]})json";

// Listeners are attached before the asset is enabled, so a notice sent on enabling would be
// counted too.
TEST(PassThrough, EveryChangeIsPerformedAndNothingStartsOrCancels) {
    Engine engine;
    InputSystem& input = engine.Emplace<InputSystem>();
    const auto asset = InputActionAsset::Parse(PassThroughMap, "PassThroughTest");
    std::vector<float> presses;
    std::vector<glm::vec2> places;
    int startedOrCanceled = 0;
    // Both actions share one counter, since a started or canceled notice from either breaks the
    // rule.
    for (const char* name : {"Main/Press", "Main/Where"}) {
        InputAction& action = *asset->FindAction(name);
        action.Started.Add([&](const InputCallbackContext&) { ++startedOrCanceled; });
        action.Canceled.Add([&](const InputCallbackContext&) { ++startedOrCanceled; });
    }
    // The type read must suit the control: a float for the press, a vec2 for the position.
    asset->FindAction("Main/Press")->Performed.Add([&](const InputCallbackContext& c) { presses.push_back(c.ReadValue<float>()); });
    asset->FindAction("Main/Where")->Performed.Add([&](const InputCallbackContext& c) { places.push_back(c.ReadValue<glm::vec2>()); });
    asset->Enable(input);

    // Down and Move arrive before the same frame, yet both positions must be reported. Keeping
    // only the latest state per frame would lose (10, 20).
    input.InjectTouch(0, TouchPhase::Down, {10, 20});
    input.InjectTouch(0, TouchPhase::Move, {30, 20});
    engine.Frame(1.0f / 60);
    input.InjectTouch(0, TouchPhase::Move, {30, 20});  // no change, no notice
    engine.Frame(1.0f / 60);
    // The lift changes the press from 1 to 0 but leaves the position at (30, 20), so only Press
    // reports it.
    input.InjectTouch(0, TouchPhase::Up, {30, 20});
    engine.Frame(1.0f / 60);

    EXPECT_EQ(presses, (std::vector<float>{1, 0})) << "the lift is performed as well";
    EXPECT_EQ(places, (std::vector<glm::vec2>{{10, 20}, {30, 20}}));
    EXPECT_EQ(startedOrCanceled, 0);
}

}  // namespace
}  // namespace ka
