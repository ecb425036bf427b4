/*
 * Checks which objects a point on the screen hits. The tests lay out the same small tree through
 * the fixture, ask the interface subsystem for the hits at a point and compare them as "name:tag"
 * strings. One canvas unit is one pixel here, so the expected results follow from the rectangles
 * in the JSON.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace ka {
namespace {

// A panel tagged "Inventory" holding a button tagged "Item" with an icon that lets touches
// through, under a second canvas drawn on top with a small badge.
const char* const inventory = R"(
{"name": "Panel", "tag": "Inventory", "components": [
   {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0], "Pivot": [0, 0], "SizeDelta": [400, 300]},
   {"type": "Image"}],
 "children": [
   {"name": "Button", "tag": "Item", "components": [
      {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0], "Pivot": [0, 0],
       "AnchoredPosition": [10, 10], "SizeDelta": [100, 100]},
      {"type": "Image"}, {"type": "Button"}],
    "children": [
      {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image", "RaycastTarget": false}]},
      {"name": "Label", "tag": "Label", "components": [{"type": "RectTransform", "SizeDelta": [80, 20]}, {"type": "Text"}]}]},
   {"name": "Hidden", "active": false, "components": [
      {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]}, {"type": "Image"}]}]})";

using Raycast = UiFixture;

std::vector<std::string> Names(const std::vector<UiHit>& hits) {
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.object->Name() + ":" + h.Tag());
    return names;
}

// At (60, 60) the badge leads because its canvas has the higher SortOrder, and after it children
// come before their parents. (30, 30) lies in the button's 10..110 square but misses the 80x20
// label, and (500, 200) is past the panel's width of 400. The icon is absent throughout because
// its RaycastTarget is false.
TEST_F(Raycast, ReturnsEveryTargetUnderThePointTopmostFirstWithItsTag) {
    BuildCanvas(inventory);
    Build(R"({"name": "Overlay", "components": [{"type": "Canvas", "ScaleMode": "ConstantPixelSize", "SortOrder": 5}],
              "children": [{"name": "Badge", "tag": "Badge", "components": [
                 {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0], "AnchoredPosition": [60, 60],
                  "SizeDelta": [20, 20]}, {"type": "Image"}]}]})");

    EXPECT_EQ(Names(ui.Raycast({60, 60})),
              (std::vector<std::string>{"Badge:Badge", "Label:Label", "Button:Item", "Panel:Inventory"}));
    EXPECT_EQ(Names(ui.Raycast({30, 30})), (std::vector<std::string>{"Button:Item", "Panel:Inventory"}));
    EXPECT_EQ(Names(ui.Raycast({300, 200})), (std::vector<std::string>{"Panel:Inventory"}));
    EXPECT_TRUE(ui.Raycast({500, 200}).empty());
}

TEST_F(Raycast, CanvasGroupsAndDisabledGraphicsLetThePointThrough) {
    SceneObject* canvas = BuildCanvas(inventory);
    SceneObject* button = canvas->Find("Panel/Button");
    auto* group = button->AddComponent<CanvasGroup>();
    group->BlocksRaycasts = false;
    EXPECT_EQ(Names(ui.Raycast({30, 30})), (std::vector<std::string>{"Panel:Inventory"}));

    // The group has to block again first, so that the button's absence below can be put down to
    // its disabled graphic.
    group->BlocksRaycasts = true;
    button->GetComponent<Graphic>()->SetEnabled(false);
    EXPECT_EQ(Names(ui.Raycast({30, 30})), (std::vector<std::string>{"Panel:Inventory"}));

    // Deactivating the panel takes its whole subtree out of the hits, so nothing is left at a
    // point that had one.
    canvas->Find("Panel")->SetActive(false);
    EXPECT_TRUE(ui.Raycast({30, 30}).empty());
}

TEST_F(Raycast, FindElementGivesTheScreenCentreOfAnActiveRectangle) {
    BuildCanvas(inventory);
    // The assertion ends the test on an empty result, because the next line dereferences it. The
    // button starts at 10 and is 100 wide and high, so its centre is 10 + 50 = 60 both ways.
    ASSERT_TRUE(ui.FindElement("Canvas/Panel/Button").has_value());
    EXPECT_EQ(*ui.FindElement("Canvas/Panel/Button"), glm::vec2(60, 60));
    EXPECT_FALSE(ui.FindElement("Canvas/Panel/Hidden").has_value());
    EXPECT_FALSE(ui.FindElement("Canvas/Nothing").has_value());
}

}  // namespace
}  // namespace ka
