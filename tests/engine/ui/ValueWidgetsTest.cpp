/*
 * Tests a slider and a toggle both through their setters and through pointer input. Each widget
 * reports to a probe by way of listeners written in the JSON, and the slider also reports to a
 * listener added in code. The tests compare the complete list of reports, so a superfluous
 * notification fails them just as a missing one does.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Probe.h"
#include "UiFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace ka {
namespace {

// A 200-wide slider from x 100 to 300 at y 100..120, with its fill and handle inside an area of
// the same size, and a 40x40 toggle at (400..440, 100..140) with a checkmark.
const char* const widgets = R"(
{"name": "Controller", "components": [{"type": "Probe"}]},
{"name": "Power", "components": [
   {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0], "Pivot": [0, 0],
    "AnchoredPosition": [100, 100], "SizeDelta": [200, 20]},
   {"type": "Image"},
   {"type": "Slider", "MinValue": 0, "MaxValue": 10, "Value": 4, "FillRect": "Power/Area/Fill",
    "HandleRect": "Power/Area/Handle",
    "OnValueChanged": [{"target": "Controller", "component": "Probe", "method": "OnValue"}]}],
 "children": [{"name": "Area", "components": [
    {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]}],
   "children": [
    {"name": "Fill", "components": [{"type": "RectTransform", "SizeDelta": [0, 0]}, {"type": "Image"}]},
    {"name": "Handle", "components": [{"type": "RectTransform", "SizeDelta": [20, 0]}, {"type": "Image"}]}]}]},
{"name": "Sound", "components": [
   {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0], "Pivot": [0, 0],
    "AnchoredPosition": [400, 100], "SizeDelta": [40, 40]},
   {"type": "Image"},
   {"type": "Toggle", "IsOn": true, "Checkmark": "Sound/Check",
    "OnValueChanged": [{"target": "Controller", "component": "Probe", "method": "OnSwitch"}]}],
 "children": [{"name": "Check", "components": [{"type": "RectTransform", "SizeDelta": [30, 30]}, {"type": "Image"}]}]})";

class ValueWidgets : public UiFixture {
protected:
    void SetUp() override {
        canvas = BuildCanvas(widgets);
        probe = canvas->Find("Controller")->GetComponent<Probe>();
        slider = canvas->Find("Power")->GetComponent<Slider>();
        toggle = canvas->Find("Sound")->GetComponent<Toggle>();
        // Added once the tree is built, so the slider has a listener from data and one from code,
        // and both must receive the same values.
        slider->OnValueChanged.Add([this](float v) { runtimeValues.push_back(v); });
    }
    SceneObject* canvas = nullptr;
    Probe* probe = nullptr;
    Slider* slider = nullptr;
    Toggle* toggle = nullptr;
    std::vector<float> runtimeValues;
};

// Traced through: 4 is already the value, 7.5 is reported once, 25 is reported as 10, and 12 is
// clamped to the same 10. The silent change to 3 moves the value without adding to either list.
TEST_F(ValueWidgets, SliderRaisesValueChangedOnlyWhenItsValueChanges) {
    EXPECT_EQ(slider->Value(), 4) << "the loaded value is not announced";
    slider->SetValue(4);
    slider->SetValue(7.5f);
    slider->SetValue(7.5f);
    slider->SetValue(25);   // clamped to 10
    slider->SetValue(12);   // still 10
    slider->SetValueWithoutNotify(3);
    EXPECT_EQ(slider->Value(), 3);
    EXPECT_EQ(probe->values, (std::vector<float>{7.5f, 10}));
    EXPECT_EQ(runtimeValues, probe->values);

    // From here on values are rounded before they are compared: 5.4 gives 5 and is reported, 4.6
    // gives 5 again and is not, and 5.6 gives 6.
    slider->SetWholeNumbers(true);  // 3 stays 3: nothing to say
    slider->SetValue(5.4f);
    slider->SetValue(4.6f);  // rounds to 5 again
    slider->SetValue(5.6f);
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());  // no number: nothing changes
    // Infinity is ignored as NaN is, not clamped: the value stays 6 and does not drop to the
    // minimum of 0.
    slider->SetValue(-std::numeric_limits<float>::infinity());
    EXPECT_EQ(probe->values, (std::vector<float>{7.5f, 10, 5, 6}));
    EXPECT_EQ(slider->Value(), 6);
}

TEST_F(ValueWidgets, PressingAndDraggingTheSliderSetsItFromThePointerAndMovesFillAndHandle) {
    // The value follows the pointer's x across the 200 wide slider: (150 - 100) / 200 * 10 = 2.5,
    // and x 250 gives 7.5. The change in y has no influence.
    ui.PointerDown(0, {150, 110});
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    ui.PointerMove(0, {250, 115});
    EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
    ui.PointerMove(0, {900, 300});  // far outside keeps the drag, clamped
    // Releasing at the place of the last move adds no further report, so the list ends with a
    // single 10.
    ui.PointerUp(0, {900, 300});
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    EXPECT_EQ(probe->values, (std::vector<float>{2.5f, 7.5f, 10}));

    // Half of the range puts the fill's right edge and the handle's centre at 100 + 200 / 2 = 200.
    // Corners 0 and 2 are diagonally opposite, so they give the left and right edges.
    slider->SetValue(5);
    const auto fill = canvas->Find("Power/Area/Fill")->GetComponent<RectTransform>()->GetWorldCorners();
    const auto handle = canvas->Find("Power/Area/Handle")->GetComponent<RectTransform>()->GetWorldCorners();
    EXPECT_FLOAT_EQ(fill[0].x, 100);
    EXPECT_FLOAT_EQ(fill[2].x, 200);
    EXPECT_FLOAT_EQ((handle[0].x + handle[2].x) / 2, 200);
}

// The two taps hit the middle of the toggle and are reported as off, then on. Setting it on again
// changes nothing, and the silent switch to off goes unreported but must still hide the checkmark.
TEST_F(ValueWidgets, ToggleFlipsOnClickAndShowsItsCheckmark) {
    Graphic* check = canvas->Find("Sound/Check")->GetComponent<Graphic>();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(check->Enabled());
    Tap({420, 120});
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(check->Enabled());
    Tap({420, 120});
    toggle->SetIsOn(true);  // already on
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(probe->switches, (std::vector<bool>{false, true}));
    EXPECT_FALSE(check->Enabled());
}

}  // namespace
}  // namespace ka
