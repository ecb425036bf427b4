// The play screen's controls with real fingers on the real play scene: panel slides on real time,
// pause/play, slow motion, the activate and stop-following buttons, category tabs and flip-all.
#include "engine/core/reflection/Register.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Image.h"
#include "game/input/CameraController.h"
#include "game/items/Item.h"
#include "game/ui/InventoryItem.h"
#include "game/ui/ItemUI.h"
#include "game/ui/PlayFixture.h"
#include "game/ui/UIController.h"
#include "support/LiveRef.h"

namespace game {

// An item with an activation, counting how often it is switched on.
class ActivationTestItem : public Item {
public:
    // Tapping both activate buttons once each must bring this to 2, and a later click on a
    // released button must leave it there.
    int activations = 0;
    // Marks the item as one that can be switched on. A plain crate answers false, and grabbing one
    // leaves the activate buttons down.
    bool IsActive() const override { return true; }
    bool IsRotationActive() const override { return false; }
    void Activate() override { ++activations; }
};

}  // namespace game

namespace {

const ka::Color white{1, 1, 1, 1};

class PlayScreenTest : public testsupport::PlayFixture {
protected:
    void TestTypes(ka::TypeRegistry& types) const override {
        ka::RegisterComponent<game::ActivationTestItem, game::Item>(types, "ActivationTestItem");
    }
    game::UIController& Controls() { return *Screen("").GetComponent<game::UIController>(); }
    game::InventoryItem& Inventory() { return *Screen("Inventory").GetComponent<game::InventoryItem>(); }
    // Takes the parents into account: an active element inside a hidden panel or page counts as
    // not shown.
    bool Shown(const std::string& path) { return Screen(path).ActiveInHierarchy(); }
    float X(const std::string& path) { return Rect(path).AnchoredPosition().x; }
    float Y(const std::string& path) { return Rect(path).AnchoredPosition().y; }
    ka::Color ColorOf(const std::string& path) { return Screen(path).GetComponent<ka::Image>()->GetColor(); }
    float ScaleX(const std::string& path) { return Screen(path).GetTransform().LocalScale().x; }
    // Reads the logical flag on the item's button, not its drawn scale. During an animated flip
    // the two disagree: the flag is already set while ScaleX() is still on its way to -1.
    bool FlipItem(const std::string& item) { return Screen(Button(item)).GetComponent<game::ItemUI>()->FlipItem; }
    // A slide of 0.25 s needs 15 frames of 1/60 s after the frame that starts it.
    void SlideTime() { Frames(17); }
};

struct Slide {
    const char* open;
    const char* close;
    const char* panel;
    float openX;
};

TEST_F(PlayScreenTest, PanelsSlideToTheirEdgesInAQuarterSecondOfRealTimeEvenInSlowMotion) {
    // At this scale the 17 frames of SlideTime() are only about 0.057 s of game time, far short of
    // a 0.25 s slide. A panel that arrives in them must therefore be moving on real time.
    Time().SetTimeScale(0.2f);
    // A closed panel rests at the negative of its open position: the inventory goes from -300 to
    // 300, the connections from 241.4 to -241.4.
    for (const Slide& s : {Slide{"OpenInventory", "Inventory/Close", "Inventory", 300},
                           Slide{"OpenConnections", "Connections/Close", "Connections", -241.4f}}) {
        SCOPED_TRACE(s.panel);
        // A hidden open button means that the panel is already out, so it is closed first and both
        // rounds start from the same state.
        if (!Shown(s.open)) {
            TapElement(s.close);
            SlideTime();
        }
        ASSERT_TRUE(Shown(s.open));
        EXPECT_FLOAT_EQ(X(s.panel), -s.openX);

        TapElement(s.open);
        // The two buttons swap with the tap itself, before the slide has had time to finish.
        EXPECT_FALSE(Shown(s.open));
        EXPECT_TRUE(Shown(s.close));
        Frames(4);
        // Magnitudes let one pair of checks serve both directions of travel. Four steps of a
        // fifteen-step slide cover 160 of the inventory's 600 units, so it can be at neither end
        // yet.
        EXPECT_GT(std::abs(X(s.panel)), 0.0f);
        EXPECT_LT(std::abs(X(s.panel)), std::abs(s.openX)) << "half way, linearly";
        SlideTime();
        EXPECT_FLOAT_EQ(X(s.panel), s.openX);

        TapElement(s.close);
        EXPECT_TRUE(Shown(s.open));
        EXPECT_FALSE(Shown(s.close));
        SlideTime();
        EXPECT_FLOAT_EQ(X(s.panel), -s.openX);
    }
}

TEST_F(PlayScreenTest, PauseAndPlaySwapAndSwitchTheSimulation) {
    EXPECT_TRUE(Shown("Top/Pause"));
    EXPECT_FALSE(Shown("Top/Play"));
    TapElement("Top/Pause");
    EXPECT_FALSE(Shown("Top/Pause"));
    EXPECT_TRUE(Shown("Top/Play"));
    // Pausing is seen in the physics mode, not in the time scale: script mode takes the stepping
    // away from the regular update.
    EXPECT_EQ(Context().Get<ka::PhysicsWorld>().Mode(), ka::SimulationMode::Script);
    TapElement("Top/Play");
    EXPECT_TRUE(Shown("Top/Pause"));
    EXPECT_FALSE(Shown("Top/Play"));
    EXPECT_NE(Context().Get<ka::PhysicsWorld>().Mode(), ka::SimulationMode::Script);
}

TEST_F(PlayScreenTest, SlowMotionTintsItsIconAndASecondPressMakesItWhiteAgain) {
    EXPECT_EQ(ColorOf("Top/SlowMotion/Icon"), white);
    TapElement("Top/SlowMotion");
    EXPECT_NE(ColorOf("Top/SlowMotion/Icon"), white);
    // Any slowdown satisfies this check, but the second press must bring the scale back to exactly
    // normal speed.
    EXPECT_LT(Time().TimeScale(), 1.0f);
    TapElement("Top/SlowMotion");
    EXPECT_EQ(ColorOf("Top/SlowMotion/Icon"), white);
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f);
}

TEST_F(PlayScreenTest, ActivateButtonsRiseForAnItemThatCanBeSwitchedOnAndSinkWithoutIt) {
    ka::SceneObject* object = Context().CreateObject("Switchable");
    testsupport::LiveRef<game::ActivationTestItem> item = object->AddComponent<game::ActivationTestItem>();
    EXPECT_FLOAT_EQ(Y("ActivateLeft"), -85);
    EXPECT_FLOAT_EQ(Y("ActivateRight"), -85);

    // The controller is called directly, so the item need not be held by a finger for the buttons
    // to rise.
    Controls().ShowActivateButton(item);
    SlideTime();
    // The two buttons stop at different heights, so in the same time the left one travels 150
    // units and the right one 142.
    EXPECT_FLOAT_EQ(Y("ActivateLeft"), 65);
    EXPECT_FLOAT_EQ(Y("ActivateRight"), 57);
    // Both buttons serve the same item, so one tap on each gives two activations.
    TapElement("ActivateLeft");
    TapElement("ActivateRight");
    EXPECT_EQ(item->activations, 2);

    Controls().HideActivateButton(item);
    SlideTime();
    EXPECT_FLOAT_EQ(Y("ActivateLeft"), -85);
    EXPECT_FLOAT_EQ(Y("ActivateRight"), -85);
    // A click made in code needs no finger on the button, so it would still reach a listener left
    // behind after the button has sunk.
    Screen("ActivateLeft").GetComponent<ka::Button>()->Click();
    EXPECT_EQ(item->activations, 2) << "the item's listener went with the hold";
}

TEST_F(PlayScreenTest, GrabbingAPlainPropLeavesTheActivateButtonsDown) {
    // The crate is placed at the world point under sceneSpot, so the touch at that same screen
    // point lands on it.
    ka::SceneObject* crate = Spawn("Crate", ka::Camera::Main(Context())->ScreenToWorldPoint(sceneSpot));
    // If the crate could be switched on, buttons that stay down would be wrong rather than right,
    // so this is settled first.
    ASSERT_FALSE(crate->GetComponent<game::Item>()->IsActive());
    Frames(1);
    TouchScreen(0, ka::TouchPhase::Down, sceneSpot);
    // The finger stays down for the length of a whole slide, so a rise that had begun would have
    // been completed by the check.
    SlideTime();
    EXPECT_FLOAT_EQ(Y("ActivateLeft"), -85);
    Release();
}

TEST_F(PlayScreenTest, StopFollowingHidesItselfAndReleasesTheCamera) {
    auto* camera = Find("Main Camera")->GetComponent<game::CameraController>();
    ka::SceneObject* crate = Spawn("Crate", {0, 3});
    camera->Follow(crate);
    // Following and showing the button are two separate calls. The tap must undo both: hide the
    // button and end follow mode.
    Controls().ShowFollowButton();
    Frames(1);
    ASSERT_TRUE(Shown("StopFollowing"));
    TapElement("StopFollowing");
    EXPECT_FALSE(Shown("StopFollowing"));
    EXPECT_FALSE(camera->IsFollowMode());
}

TEST_F(PlayScreenTest, TabsShowOnePageAtATimeAndTheOtherPagesItems) {
    ASSERT_NE(Inventory().CurrentCategory(), nullptr);
    // Compares object addresses, so the current category must refer to this very page of the live
    // screen, not to one that merely looks like it.
    EXPECT_EQ(Inventory().CurrentCategory()->GOCategory.Get(), &Screen("Inventory/Scroll/Pages/Props"));
    TapElement("Inventory/Tabs/Strip/Gadgets");
    EXPECT_FALSE(Shown("Inventory/Scroll/Pages/Props"));
    EXPECT_TRUE(Shown("Inventory/Scroll/Pages/Gadgets"));
    EXPECT_EQ(Inventory().CurrentCategory()->GOCategory.Get(), &Screen("Inventory/Scroll/Pages/Gadgets"));
    EXPECT_NE(ColorOf("Inventory/Tabs/Strip/Gadgets"), ColorOf("Inventory/Tabs/Strip/Props")) << "the current tab stands out";
    // With the Gadgets tab current, an item from that page can be dragged out into the scene.
    ASSERT_NE(SpawnFromInventory("Siren", sceneSpot), nullptr);

    // A null category hides both pages but leaves CurrentCategory() at Gadgets. A current category
    // is therefore no proof that its page is visible.
    Inventory().OnClickCategory(nullptr);
    EXPECT_FALSE(Shown("Inventory/Scroll/Pages/Props"));
    EXPECT_FALSE(Shown("Inventory/Scroll/Pages/Gadgets"));
    EXPECT_EQ(Inventory().CurrentCategory()->GOCategory.Get(), &Screen("Inventory/Scroll/Pages/Gadgets"));
}

TEST_F(PlayScreenTest, FlipAllAnimatesTheShownPageOnRealTimeAndFlipsHiddenPagesAtOnce) {
    Time().SetTimeScale(0.2f);
    TapElement("Inventory/Tools/Flip");
    // The flag changes at once on the shown and the hidden page alike; only the drawn scale of the
    // shown one lags behind.
    EXPECT_TRUE(FlipItem("Crate"));
    EXPECT_TRUE(FlipItem("Lamp"));
    EXPECT_FLOAT_EQ(ScaleX(Button("Lamp")), -1) << "hidden pages flip at once";
    EXPECT_GT(ScaleX(Button("Crate")), -1.0f) << "the shown page turns over";
    // Twenty frames are 0.33 s of real time, just over the 0.3 s turn, but only 0.067 s of game
    // time at this scale.
    Frames(20);
    EXPECT_FLOAT_EQ(ScaleX(Button("Crate")), -1) << "0.3 s of real time, whatever the time scale";

    Time().SetTimeScale(1);
    ka::SceneObject* crate = SpawnFromInventory("Crate", sceneSpot);
    ASSERT_NE(crate, nullptr);
    // Only the sign is checked, because the flip mirrors the crate whatever the size of its own
    // scale.
    EXPECT_LT(crate->GetTransform().LocalScale().x, 0.0f) << "spawned mirrored";

    TapElement("Inventory/Tabs/Strip/Gadgets");
    EXPECT_FLOAT_EQ(ScaleX(Button("Lamp")), -1);
    // The roles are now reversed: Lamp's page is shown and turns over in time, Crate's is hidden
    // and flips at once. Both flags go from true back to false.
    TapElement("Inventory/Tools/Flip");
    Frames(20);
    EXPECT_FALSE(FlipItem("Lamp"));
    EXPECT_FLOAT_EQ(ScaleX(Button("Lamp")), 1);
    EXPECT_FALSE(FlipItem("Crate"));
    EXPECT_FLOAT_EQ(ScaleX(Button("Crate")), 1);
}

}  // namespace
