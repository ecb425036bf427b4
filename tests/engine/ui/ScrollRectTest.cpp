/*
 * Drives a vertical scroll view with simulated pointer input and reads the result from the
 * content's anchored position. Each test starts from a freshly built tree at offset 0, and
 * dragging upwards raises the offset. The content is 600 high in a view of 200, so the offset
 * stays within 0 to 400. A probe counts button clicks, which shows whether a gesture was taken as
 * a drag or a tap.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace ka {
namespace {

// A 200x200 view at (100..300, 100..300) clipping a 200x600 column pinned to its top, with a
// button at the column's top and one far below, out of view.
const char* const list = R"(
{"name": "Controller", "components": [{"type": "Probe"}]},
{"name": "View", "components": [
   {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0], "Pivot": [0, 0],
    "AnchoredPosition": [100, 100], "SizeDelta": [200, 200]},
   {"type": "Image"}, {"type": "RectMask"},
   {"type": "ScrollRect", "Content": "View/Content", "Vertical": true, "Horizontal": false, "Inertia": false}],
 "children": [{"name": "Content", "components": [
    {"type": "RectTransform", "AnchorMin": [0, 1], "AnchorMax": [1, 1], "Pivot": [0.5, 1], "SizeDelta": [0, 600]}],
   "children": [
    {"name": "Top", "components": [
       {"type": "RectTransform", "AnchorMin": [0, 1], "AnchorMax": [1, 1], "Pivot": [0.5, 1], "SizeDelta": [0, 100]},
       {"type": "Image"},
       {"type": "Button", "OnClick": [{"target": "Controller", "component": "Probe", "method": "OnClickPause"}]}]},
    {"name": "Bottom", "tag": "Item", "components": [
       {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 0], "Pivot": [0.5, 0], "SizeDelta": [0, 100]},
       {"type": "Image"}]}]}]})";

class Scrolling : public UiFixture {
protected:
    // Build has already run one engine frame when these lookups happen. The pointers are borrowed
    // from the tree attached to the engine.
    void SetUp() override {
        canvas = BuildCanvas(list);
        content = canvas->Find("View/Content")->GetComponent<RectTransform>();
        scroll = canvas->Find("View")->GetComponent<ScrollRect>();
        probe = canvas->Find("Controller")->GetComponent<Probe>();
    }
    float Offset() const { return content->AnchoredPosition().y; }
    SceneObject* canvas = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    Probe* probe = nullptr;
};

TEST_F(Scrolling, DraggingMovesTheContentWithinItsBounds) {
    Drag({200, 150}, {200, 250});
    EXPECT_FLOAT_EQ(Offset(), 100);
    // Each of these drags asks for 180: 100 + 180 + 180 would be 460, which is held at 600 - 200 =
    // 400.
    Drag({200, 110}, {200, 290});
    Drag({200, 110}, {200, 290});
    EXPECT_FLOAT_EQ(Offset(), 400) << "the column's bottom stops at the view's bottom";
    // A diagonal drag: the 40 downwards gives 400 - 40 = 360, while the 50 sideways is dropped.
    Drag({200, 150}, {250, 110});
    EXPECT_FLOAT_EQ(Offset(), 360);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0) << "not scrollable sideways";
    Drag({200, 290}, {200, 110});
    Drag({200, 290}, {200, 110});
    EXPECT_FLOAT_EQ(Offset(), 0) << "the column's top stops at the view's top";
}

TEST_F(Scrolling, ADisabledScrollViewStaysPutEvenInTheMiddleOfADrag) {
    scroll->SetEnabled(false);
    Drag({200, 150}, {200, 250});
    EXPECT_FLOAT_EQ(Offset(), 0);

    scroll->SetEnabled(true);
    // The pointer calls are made one by one here, because Drag would release the pointer before
    // the view could be disabled. The second move would have brought the offset to 130.
    ui.PointerDown(0, {200, 150});
    ui.PointerMove(0, {200, 200});
    EXPECT_FLOAT_EQ(Offset(), 50);
    scroll->SetEnabled(false);
    ui.PointerMove(0, {200, 280});
    ui.PointerUp(0, {200, 280});
    EXPECT_FLOAT_EQ(Offset(), 50);
}

TEST_F(Scrolling, ADragThatStartsOnAButtonScrollsInsteadOfClicking) {
    // The drag starts and ends inside the top button, which covers y 200 to 300, so leaving the
    // button is not what prevents the click. The tap afterwards shows that the button does
    // respond.
    Drag({200, 280}, {200, 230});
    EXPECT_EQ(probe->clicks, 0);
    EXPECT_FLOAT_EQ(Offset(), 0) << "already at the top";
    Tap({200, 280});
    EXPECT_EQ(probe->clicks, 1);
}

TEST_F(Scrolling, ContentOutsideTheViewIsNotHitUntilScrolledIn) {
    const auto tagged = [&](glm::vec2 at) {
        for (const auto& hit : ui.Raycast(at))
            if (hit.Tag() == "Item") return true;
        return false;
    };
    EXPECT_FALSE(tagged({200, 50}));
    Drag({200, 110}, {200, 290});
    Drag({200, 110}, {200, 290});
    // At offset 400 the bottom picture has risen from y -300..-200 to 100..200, so y 150 now hits
    // it.
    EXPECT_TRUE(tagged({200, 150}));
    EXPECT_FALSE(tagged({200, 50})) << "below the view the mask hides it";
}

}  // namespace
}  // namespace ka
