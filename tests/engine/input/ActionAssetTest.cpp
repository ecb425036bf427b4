/*
 * Parses input action descriptions from JSON and checks three things: the objects built from a
 * good description, the place reported for a bad one, and the interactions that run from a parsed
 * asset. The first two need only the parser. The last enables the asset on an InputSystem and
 * advances an engine frame by frame, since interactions depend on elapsed time.
 */
#include "engine/input/InputActionAsset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TouchFixture.h"
#include "engine/core/reflection/LoadError.h"
#include "engine/input/HoldInteraction.h"
#include "engine/input/MultiTapInteraction.h"

namespace ka::testing {
namespace {

// Order matters because actions and bindings are read by index here; the expected entries follow
// their sequence in TwoFingerMap.
TEST(ActionAsset, ParsesMapsActionsAndBindingsInOrder) {
    const auto asset = InputActionAsset::Parse(TwoFingerMap);
    EXPECT_EQ(asset->Name(), "Touches");
    const InputActionMap* main = asset->FindActionMap("Main");
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->Actions().size(), 8u);
    EXPECT_EQ(main->Actions()[2]->Name(), "HoldTouch");
    ASSERT_EQ(main->Bindings().size(), 8u);
    EXPECT_EQ(main->Bindings()[0]->Path(), "<Touchscreen>/touch1/position");
    EXPECT_EQ(main->Bindings()[0]->ActionName(), "SecondTouch");
    EXPECT_EQ(main->Bindings()[2]->Interactions(), "MultiTap(tapDelay=0.25)");

    // An action can be sought as map/action or by its bare name, as FirstTouch is below. An
    // unknown map or action gives null rather than an error.
    const InputAction* hold = asset->FindAction("Main/HoldTouch");
    ASSERT_NE(hold, nullptr);
    EXPECT_EQ(hold->Type(), InputActionType::Button);
    EXPECT_FALSE(hold->InitialStateCheck());
    EXPECT_TRUE(asset->FindAction("FirstTouch")->InitialStateCheck());
    EXPECT_EQ(asset->FindAction("FirstTouchDelta")->ExpectedControlType(), "Delta");
    EXPECT_EQ(asset->FindAction("Main/Nothing"), nullptr);
    EXPECT_EQ(asset->FindAction("Other/HoldTouch"), nullptr);
    // Parsing alone does not enable a map; that takes a call to Enable with an input system.
    EXPECT_FALSE(main->Enabled());
}

// The name becomes part of the test's name, and where is the JSON path the error must report. It
// is empty when the text is not JSON at all, as there is no element to point at.
struct BadDescription {
    const char* name;
    std::string json;
    const char* where;
};

class BadDescriptions : public ::testing::TestWithParam<BadDescription> {};

// Only LoadError is caught, so another exception type fails the test. FAIL records the failure and
// returns, which covers a description that is accepted by mistake.
TEST_P(BadDescriptions, AreRefusedSayingWhere) {
    try {
        InputActionAsset::Parse(GetParam().json, "test.json");
        FAIL() << "accepted";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.File(), "test.json");
        EXPECT_EQ(e.Where(), GetParam().where) << e.what();
    }
}

// One action bound to the first finger's press.
std::string OneAction(const std::string& type, const std::string& control, const std::string& interactions) {
    // The arguments are pasted in without escaping, so they must not hold quotes or backslashes.
    // The fixed binding is valid by itself, which leaves the argument under test as the cause of
    // the error.
    return R"json({"maps":[{"name":"M","actions":[{"name":"A","type":")json" + type +
           R"json(","expectedControlType":")json" + control + R"json(","interactions":")json" + interactions +
           R"json("}],"bindings":[{"path":"<Touchscreen>/touch0/press","action":"A"}]}]})json";
}

// The path points at the element at fault, which is not always the action: a press bound to a
// Vector2 action is reported at the binding's path, and a map without a name at the map itself.
// Names passed to the generator must be unique and use only letters and digits, as GoogleTest
// requires.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDescriptions,
    ::testing::Values(
        BadDescription{"NotJson", "{", ""},
        BadDescription{"UnknownType", OneAction("Trigger", "Button", ""), "maps[0].actions[0].type"},
        BadDescription{"PressForAVector", OneAction("Value", "Vector2", ""), "maps[0].bindings[0].path"},
        BadDescription{"UnknownInteraction", OneAction("Button", "Button", "Tap"), "maps[0].actions[0].interactions"},
        BadDescription{"UnknownParameter", OneAction("Button", "Button", "Hold(time=1)"),
                       "maps[0].actions[0].interactions"},
        BadDescription{"BadNumber", OneAction("Button", "Button", "Hold(duration=one)"),
                       "maps[0].actions[0].interactions"},
        BadDescription{"UnclosedParameters", OneAction("Button", "Button", "Hold(duration=1"),
                       "maps[0].actions[0].interactions"},
        BadDescription{"BadPath", R"json({"maps":[{"name":"M","actions":[{"name":"A","type":"Button"}],
                        "bindings":[{"path":"<Touchscreen>/touch2/press","action":"A"}]}]})json",
                       "maps[0].bindings[0].path"},
        BadDescription{"UnknownAction", R"json({"maps":[{"name":"M","actions":[],
                        "bindings":[{"path":"<Touchscreen>/touch0/press","action":"A"}]}]})json",
                       "maps[0].bindings[0].action"},
        BadDescription{"MissingName", R"json({"maps":[{"actions":[]}]})json", "maps[0]"}),
    [](const auto& info) { return std::string(info.param.name); });

// Puts two interactions on one action and checks that each reads its own parameters, with the tap
// delay left at its default.
TEST(ActionAsset, InteractionParametersAndDefaults) {
    // The custom delimiter is needed because the interactions text contains a closing parenthesis
    // followed by a quote, which would end a plain raw string.
    const auto asset = InputActionAsset::Parse(R"json({"maps":[{"name":"M",
        "actions":[{"name":"A","type":"Button","interactions":"Hold(duration=1.5), MultiTap(tapCount=3,tapTime=0.1)"}],
        "bindings":[{"path":"<Touchscreen>/primaryTouch/press","action":"A"}]}]})json");
    // The binding asks for primaryTouch, which resolves to slot 0, the slot the touches below are
    // injected into.
    const InputBinding& binding = *asset->FindAction("A")->Bindings().at(0);
    EXPECT_EQ(binding.Control().slot, 0);
    ASSERT_EQ(binding.Interactions(), "");  // the action's interactions serve the binding
    // The built states are private to the action; drive them through notices instead.
    Engine engine;
    InputSystem& input = engine.Emplace<InputSystem>();
    std::vector<std::string> performed;
    asset->FindAction("A")->Performed.Add(
        [&](const InputCallbackContext& c) { performed.push_back(c.Interaction()); });
    asset->Enable(input);
    // Three frames down are 0.05 s, inside the tapTime of 0.1 and far short of the 1.5 s hold. Six
    // frames up are 0.1 s, so the taps count as one series.
    for (int tap = 0; tap < 3; ++tap) {  // three taps of 0.05 s, 0.1 s apart: default gap is 0.2
        input.InjectTouch(0, TouchPhase::Down, {1, 1});
        for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
        input.InjectTouch(0, TouchPhase::Up, {1, 1});
        for (int i = 0; i < 6; ++i) engine.Frame(1.0f / 60);
    }
    input.InjectTouch(0, TouchPhase::Down, {1, 1});
    // 95 frames are about 1.58 s, a little over the 90 that make up 1.5 s, so the hold completes
    // without resting on an exact float comparison.
    for (int i = 0; i < 95; ++i) engine.Frame(1.0f / 60);
    // The order shows that the third tap completed MultiTap before the long press completed Hold,
    // and that neither was performed twice.
    EXPECT_EQ(performed, (std::vector<std::string>{"MultiTap", "Hold"}));
}

}  // namespace
}  // namespace ka::testing
