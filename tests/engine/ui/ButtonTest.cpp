/*
 * Checks how a button's clicks reach its listeners, those wired in JSON as well as those added in
 * code. Each canvas is built from text that puts a Probe beside a button; pointer events go in
 * through the Ui, and the Probe's records show which handlers ran and with what. Other tests stop
 * at loading: a listener or argument that cannot be resolved makes the build throw a LoadError, so
 * no click is needed to find it.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "UiFixture.h"
#include "engine/core/reflection/LoadError.h"
#include "engine/ui/Button.h"

namespace ka {
namespace {

// A controller object beside a 100x100 button at (100..200, 100..200) wired to it in data.
std::string PauseButton(const std::string& listener) {
    // The listener text lands inside the OnClick array as it is, so it may hold several objects
    // parted by commas, as the argument tests do. The result is two such objects in a row, not a
    // JSON document by itself.
    return R"({"name": "Controller", "components": [{"type": "Probe"}]},
              {"name": "Pause", "components": [
                 {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0], "Pivot": [0, 0],
                  "AnchoredPosition": [100, 100], "SizeDelta": [100, 100]},
                 {"type": "Image"},
                 {"type": "Button", "OnClick": [)" + listener + "]}]}";
}
// The target is named without the canvas in front, unlike the path given to PressButton, which
// starts at "Canvas".
const std::string toController = R"({"target": "Controller", "component": "Probe", "method": "OnClickPause"})";

class ButtonClicks : public UiFixture {
protected:
    void SetUp() override {
        SceneObject* canvas = BuildCanvas(PauseButton(toController));
        probe = canvas->Find("Controller")->GetComponent<Probe>();
        button = canvas->Find("Pause")->GetComponent<Button>();
        // Added beside the data listener, so one click should raise both counters by one.
        button->OnClick.Add([this] { ++runtimeClicks; });
    }
    Probe* probe = nullptr;
    Button* button = nullptr;
    int runtimeClicks = 0;
};

TEST_F(ButtonClicks, ReleaseOverTheButtonCallsDataAndRuntimeListenersOnce) {
    ui.PointerDown(0, {150, 150});
    EXPECT_EQ(probe->clicks, 0) << "a press alone does not click";
    ui.PointerMove(0, {160, 140});
    ui.PointerUp(0, {160, 140});
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_EQ(runtimeClicks, 1);
}

// A click needs both ends over the button. The first gesture presses inside and lets go at (400,
// 400), the second does the reverse, and neither may count.
TEST_F(ButtonClicks, ReleaseOutsideOrAPressThatStartedElsewhereDoesNotClick) {
    ui.PointerDown(0, {150, 150});
    ui.PointerMove(0, {400, 400});
    ui.PointerUp(0, {400, 400});
    ui.PointerDown(0, {400, 400});
    ui.PointerUp(0, {150, 150});
    EXPECT_EQ(probe->clicks, 0);
    EXPECT_EQ(runtimeClicks, 0);
}

TEST_F(ButtonClicks, RemovedAndClearedRuntimeListenersAreNotCalledButDataOnesStay) {
    int other = 0;
    // Captures a local by reference, so it has to be removed before the test returns; the next
    // line does so.
    const ListenerId id = button->OnClick.Add([&] { ++other; });
    button->OnClick.Remove(id);
    Tap({150, 150});
    EXPECT_EQ(other, 0);
    EXPECT_EQ(runtimeClicks, 1);

    button->OnClick.Clear();
    Tap({150, 150});
    EXPECT_EQ(runtimeClicks, 1);
    // Both taps reached the data listener: neither Remove nor Clear touches what the JSON wired.
    EXPECT_EQ(probe->clicks, 2);
}

// Interactable and active are tried one at a time, with the other left on, so each has to block by
// itself. Both the pointer and PressButton are tried, as they are separate ways to click.
TEST_F(ButtonClicks, ANonInteractableOrHiddenButtonNeverClicks) {
    button->SetInteractable(false);
    Tap({150, 150});
    EXPECT_FALSE(ui.PressButton("Canvas/Pause"));
    button->SetInteractable(true);
    button->Object().SetActive(false);
    Tap({150, 150});
    EXPECT_FALSE(ui.PressButton("Canvas/Pause"));
    EXPECT_EQ(probe->clicks, 0);

    button->Object().SetActive(true);
    EXPECT_TRUE(ui.PressButton("Canvas/Pause"));
    // Exactly one, so the four blocked attempts were not kept for later either.
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_EQ(runtimeClicks, 1);
}

// Pointer 0 stays down on empty ground while pointer 1 taps the button, so the press has to be
// remembered per pointer; one shared press would tie the button to the wrong finger.
TEST_F(ButtonClicks, TheSecondFingerPressesItsOwnButton) {
    ui.PointerDown(0, {400, 400});
    ui.PointerDown(1, {150, 150});
    ui.PointerUp(1, {150, 150});
    ui.PointerUp(0, {400, 400});
    EXPECT_EQ(probe->clicks, 1);
}

using ListenerData = UiFixture;

TEST_F(ListenerData, BadListenersAreLoadErrorsThatSayWhatIsWrong) {
    struct BadCase {
        std::string listener;
        std::string message;
    };
    // Each entry breaks one thing and leaves the rest valid: the path, the method, the component
    // type, a component that exists but is not on that object, and a missing key. The messages are
    // fragments to be found in the whole text.
    const BadCase cases[] = {
        {R"({"target": "Nobody", "component": "Probe", "method": "OnClickPause"})", "no object at the path \"Nobody\""},
        {R"({"target": "Controller", "component": "Probe", "method": "OnClickPlay"})", "has no method \"OnClickPlay\""},
        {R"({"target": "Controller", "component": "Ghost", "method": "OnClickPause"})", "no component type \"Ghost\""},
        {R"({"target": "Pause", "component": "Probe", "method": "OnClickPause"})", "the object has no Probe"},
        {R"({"target": "Controller", "method": "OnClickPause"})", "needs \"component\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listener);
        try {
            BuildCanvas(PauseButton(c.listener));
            // Reached only when the build did not throw. It records a failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("test.json"), std::string::npos) << what;
            EXPECT_NE(what.find("OnClick"), std::string::npos) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace ka

namespace ka {
namespace {

// A tab names its page by path; the page (or a component on it) reaches the handler.
class ObjectArguments : public UiFixture {};

TEST_F(ObjectArguments, AListenerPassesTheObjectOrComponentAtItsArgumentPath) {
    // The handler's parameter decides what the path yields: OnPickPage takes the object itself,
    // OnPickButton the Probe on the object named. All three listeners run on one tap, in the order
    // written.
    SceneObject* canvas = BuildCanvas(PauseButton(
        R"({"target": "Controller", "component": "Probe", "method": "OnPickPage", "argument": "Pause"},
           {"target": "Controller", "component": "Probe", "method": "OnPickButton", "argument": "Controller"},
           {"target": "Controller", "component": "Probe", "method": "OnPickPage"})"));
    Probe* probe = canvas->Find("Controller")->GetComponent<Probe>();
    Tap({150, 150});
    // An ASSERT, as the indexing below would run past the end of a shorter list.
    ASSERT_EQ(probe->pages.size(), 2u);
    EXPECT_EQ(probe->pages[0], canvas->Find("Pause"));
    EXPECT_EQ(probe->pages[1], nullptr) << "no argument, no object";
    ASSERT_EQ(probe->probes.size(), 1u);
    EXPECT_EQ(probe->probes[0], probe);
}

// A map button passes its scene's name, a rate button its address; what is no text passes none.
TEST_F(ObjectArguments, ATextArgumentReachesTheHandlerAsItStands) {
    SceneObject* canvas = BuildCanvas(PauseButton(
        R"({"target": "Controller", "component": "Probe", "method": "OnOpen", "argument": "Rooftops"},
           {"target": "Controller", "component": "Probe", "method": "OnOpen", "argument": 7},
           {"target": "Controller", "component": "Probe", "method": "OnOpen"})"));
    Tap({150, 150});
    // The number 7 and the missing argument both arrive as an empty string; the handler is still
    // called, so there are three entries.
    EXPECT_EQ(canvas->Find("Controller")->GetComponent<Probe>()->names, (std::vector<std::string>{"Rooftops", "", ""}));
}

TEST_F(ObjectArguments, AnArgumentPathThatLeadsNowhereIsALoadError) {
    // The throw comes from the build, before any tap.
    EXPECT_THROW(BuildCanvas(PauseButton(
                     R"({"target": "Controller", "component": "Probe", "method": "OnPickPage", "argument": "Nowhere"})")),
                 LoadError);
}

}  // namespace
}  // namespace ka
