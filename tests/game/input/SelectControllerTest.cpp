// Box selection through a real hold on empty scene: running (trigger notices) and paused (a query
// every frame), the rule that any collider leaving deselects, the lift, the next hold, deletion.
#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/input/SelectController.h"
#include "game/items/Item.h"
#include "ControllersFixture.h"
#include "support/LiveRef.h"

namespace game {
namespace {

const ka::Color green{0, 1, 0, 1};
const ka::Color white{1, 1, 1, 1};

class SelectControllerTest : public ControllersTest, public ::testing::WithParamInterface<bool> {
protected:

    bool Paused() const { return GetParam(); }
    void Settle() {
        // Running, the items rest on the floor long enough to fall asleep.
        if (!Paused()) Seconds(2);
        else Context().Get<ka::PhysicsWorld>().SetMode(ka::SimulationMode::Script);
    }

    SelectController& Select() { return *Context().Find("Controllers")->GetComponent<SelectController>(); }
    static Item* ItemOf(ka::SceneObject* o) { return o->GetComponent<Item>(); }
    static ka::Color Tint(ka::SceneObject* o) { return o->GetComponent<ka::SpriteRenderer>()->Color; }
    bool Selected(ka::SceneObject* o) { return Select().IsSelected(ItemOf(o)); }
    // Paused, items join in the order the query finds them.
    static std::vector<Item*> Sorted(std::vector<Item*> items) {
        std::sort(items.begin(), items.end());
        return items;
    }

    void Hold(glm::vec2 at) {
        Down(0, at);
        Seconds(1.2f);
    }
    // Running, the trigger notices come with the physics step after the box changed.
    void To(glm::vec2 at) {
        Move(0, at);
        Frames(4);
    }
};

TEST_P(SelectControllerTest, TheBoxSelectsWhatItOverlapsAndTheSelectionOutlivesTheLift) {
    testsupport::LiveRef<ka::SceneObject> a = Spawn("TestCrate", {-2, -3.5f});
    testsupport::LiveRef<ka::SceneObject> b = Spawn("TestCrate", {0, -3.5f});
    testsupport::LiveRef<ka::SceneObject> c = Spawn("TestCrate", {2, -3.5f});
    Settle();
    const glm::vec2 start{-3, -1};
    Hold(start);
    To({2.8f, -3.8f});
    for (ka::SceneObject* o : {a, b, c}) {
        EXPECT_TRUE(Selected(o));
        EXPECT_EQ(Tint(o), green);
    }
    // The drawn rectangle covers the finger's path, in screen pixels whatever the canvas scale.
    auto* view = Context().Find("Screen/SelectionBox")->GetComponent<ka::RectTransform>();
    ASSERT_TRUE(view->Object().ActiveSelf());
    const auto corners = view->GetScreenCorners();
    EXPECT_NEAR(glm::distance(corners[1], ScreenOf(start)), 0, 0.5f);
    EXPECT_NEAR(glm::distance(corners[3], ScreenOf({2.8f, -3.8f})), 0, 0.5f);
    runtime->Render().CaptureFrame(::testing::TempDir() + (Paused() ? "select_paused.png" : "select_running.png"));

    // A second finger does not stop the gesture; the box follows the first finger, off c.
    Down(1, {3, 2});
    Frames(1);
    To({0.8f, -3.8f});
    EXPECT_FALSE(Selected(c));
    EXPECT_EQ(Tint(c), white);
    Up(1);
    Frames(1);

    Up(0);
    Frames(3);
    EXPECT_FALSE(view->Object().ActiveSelf());
    EXPECT_EQ(Sorted(Select().SelectedItems()), Sorted({ItemOf(a), ItemOf(b)}));
    EXPECT_EQ(Tint(a), green);
    EXPECT_EQ(Tint(b), green);

    // The next hold on empty scene lets the old selection go before the new box grows.
    Hold({3, 2});
    EXPECT_TRUE(Select().SelectedItems().empty());
    EXPECT_EQ(Tint(a), white);
    EXPECT_EQ(Tint(b), white);
    Up(0);
    Frames(1);
}

TEST_P(SelectControllerTest, AnItemLeavesWhenAnyOfItsCollidersLeavesTheBox) {
    // The cart's body spans x -1..1, its bumper 1..2.
    testsupport::LiveRef<ka::SceneObject> cart = Spawn("TestCart", {0, -3.5f});
    Settle();
    Hold({-1.5f, -1});
    To({2.5f, -3.9f});
    EXPECT_TRUE(Selected(cart));
    EXPECT_EQ(Select().SelectedItems().size(), 1u);
    To({0.5f, -3.9f});  // the bumper is out, the body still in
    EXPECT_FALSE(Selected(cart));
    EXPECT_EQ(Tint(cart), white);
    To({2.5f, -3.9f});  // the bumper comes back in
    EXPECT_TRUE(Selected(cart));
    Up(0);
    Frames(1);
}

TEST_P(SelectControllerTest, DeletedItemsLeaveTheSelection) {
    testsupport::LiveRef<ka::SceneObject> a = Spawn("TestCrate", {-1, -3.5f});
    testsupport::LiveRef<ka::SceneObject> b = Spawn("TestCrate", {1, -3.5f});
    Settle();
    Hold({-2, -1});
    To({2, -3.9f});
    Up(0);
    Frames(1);
    ASSERT_EQ(Select().SelectedItems().size(), 2u);
    ItemOf(a)->Delete();
    EXPECT_EQ(Select().SelectedItems(), std::vector<Item*>{ItemOf(b)});
    Frames(2);
    EXPECT_EQ(Select().SelectedItems(), std::vector<Item*>{ItemOf(b)});
}

INSTANTIATE_TEST_SUITE_P(Simulation, SelectControllerTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Paused" : "Running"; });

}  // namespace
}  // namespace game
