// The item menu in the real play scene under real fingers: a double tap opens it beside the item,
// its buttons act on the item (or on the whole selection), its panels come and go, and it never
// outlives its item or leaves the screen.
#include "engine/anim/Animator.h"
#include "engine/core/reflection/Register.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/input/CameraController.h"
#include "game/input/SelectController.h"
#include "game/items/Item.h"
#include "game/ui/ItemMenu.h"
#include "game/ui/PlayFixture.h"
#include "game/weapons/GunItem.h"
#include "game/weapons/TNTItem.h"
#include "support/LiveRef.h"

namespace game {

// A setting driven by the menu's slider, as a machine's power is: the slider previews, accept
// keeps, cancel goes back to what the press found.
class PowerSetting : public ICommand {
public:
    std::string UIName() const override { return "Power"; }
    // Saves the applied value before telling the listeners, so a preview they start cannot spoil
    // what cancel returns to.
    void Execute() override {
        remembered = applied;
        OnClickSliderCommand.Invoke(this);
    }
    bool IsSliderCommand() const override { return true; }
    // Gives the accepted value and not the preview, so the slider opens where the last accept left
    // it.
    float Value() const override { return kept; }
    void OnChangeSlider(float slider) override { applied = slider; }
    void OnAcceptSlider() override { kept = applied; }
    // Assigns from right to left, so both the preview and the kept value go back to what Execute
    // saved.
    void OnCancelSlider() override { kept = applied = remembered; }
    // For example, after 1 is accepted, a new press remembers 1; dragging to 0 makes applied 0
    // while kept stays 1, and cancel brings applied back to 1.
    float kept = 0.25f, applied = 0.25f, remembered = 0;
};

class PoweredTestItem : public Item {
public:
    // `power` has its initializer run before this body, although it is declared further down, so
    // the pointer pushed here is not null.
    PoweredTestItem() { _additionalCommand.push_back(power); }
    bool IsActive() const override { return false; }
    bool IsRotationActive() const override { return false; }
    void Activate() override {}
    // Shared with the command list, so a test looks at the same object that the menu's button
    // executes.
    std::shared_ptr<PowerSetting> power = std::make_shared<PowerSetting>();
};

}  // namespace game

namespace {

using game::Item;

constexpr ka::Color marked{1, 0.78f, 0.3f, 1};
constexpr ka::Color plain{1, 1, 1, 1};

class ItemMenuTest : public testsupport::PlayFixture {
protected:
    void TestTypes(ka::TypeRegistry& types) const override {
        ka::RegisterComponent<game::PoweredTestItem, Item>(types, "PoweredTestItem");
    }
    game::ItemMenu& Menu() { return *Screen("ItemMenu").GetComponent<game::ItemMenu>(); }
    // Asks for the whole hierarchy, so a panel that is itself active under a hidden menu counts as
    // not shown.
    bool Shown(const std::string& panel) { return Screen("ItemMenu/" + panel).ActiveInHierarchy(); }
    ka::Color Label(const char* button) {
        return Screen(std::string("ItemMenu/Menu/") + button + "/Label").GetComponent<ka::Text>()->GetColor();
    }
    void Press(const std::string& button) {
        TapElement("ItemMenu/" + button);
        Seconds(0.4f);  // past the double-tap window: the next tap is a tap of its own
    }
    // No time passes between the two taps, unlike in Press, so they fall within one double-tap
    // window.
    void DoubleTap(glm::vec2 world) {
        Tap(ScreenOf(world));
        Tap(ScreenOf(world));
    }
    // An item held still where the finger will find it.
    Item& Placed(const char* name, glm::vec2 at) {
        const testsupport::LiveRef<Item> item = Spawn(name, at)->GetComponent<Item>();
        // Freeze is a toggle; on a newly spawned item the one call holds it in place, even in
        // mid-air.
        item->Freeze();
        Frames(2);
        return *item;
    }
    std::vector<std::string> CommandLabels() {
        std::vector<std::string> out;
        for (const auto& child : Screen("ItemMenu/Menu/Commands").Children())
            if (!child->IsDestroying()) out.push_back(child->GetComponentInChildren<ka::Text>()->GetText());
        return out;
    }
    // Drags from the slider's centre, level, to a fraction of its width: with edges at 100 and
    // 300, a fraction of 0.9 ends at 280.
    void DragSliderTo(const std::string& slider, float fraction) {
        const auto corners = Rect("ItemMenu/" + slider).GetScreenCorners();
        const glm::vec2 from = Centre("ItemMenu/" + slider);
        Drag(from, {glm::mix(corners[0].x, corners[2].x, fraction), from.y});
        Release();
    }
};

TEST_F(ItemMenuTest, DoubleTapOpensTheMenuOfTheItemAndFreezeAndCollisionMarkTheirLabels) {
    testsupport::LiveRef<ka::SceneObject> crate = Spawn("Crate", {3, 0});
    // Not held like the items from Placed, so it gets time to settle before its position is read
    // for the taps.
    Frames(30);
    DoubleTap(crate->GetTransform().Position2D());
    ASSERT_TRUE(Menu().IsOpenItemMenu());
    EXPECT_EQ(&Menu().CurrentItem()->Object(), crate);
    EXPECT_TRUE(Shown("Menu"));
    EXPECT_EQ(Label("Freeze"), plain);
    EXPECT_EQ(Label("Collision"), plain);

    Item& item = *crate->GetComponent<Item>();
    Press("Menu/Freeze");
    EXPECT_TRUE(item.IsFreeze());
    EXPECT_EQ(Label("Freeze"), marked);
    Press("Menu/Collision");
    EXPECT_TRUE(item.IsCollision());
    EXPECT_EQ(Label("Collision"), marked);
    // The same buttons pressed again undo both states, which shows that they toggle and do not
    // only set.
    Press("Menu/Freeze");
    Press("Menu/Collision");
    EXPECT_FALSE(item.IsFreeze());
    EXPECT_FALSE(item.IsCollision());
    EXPECT_EQ(Label("Freeze"), plain);
    EXPECT_EQ(Label("Collision"), plain);

    // Flipping is a change of sign in the x scale, so a crate at 1 goes to -1 and keeps its size.
    const float facing = crate->GetTransform().LocalScale().x;
    Press("Menu/Flip");
    EXPECT_FLOAT_EQ(crate->GetTransform().LocalScale().x, -facing);
    EXPECT_TRUE(Menu().IsOpenItemMenu()) << "the fixed actions leave the menu open";
}

// Three crates on the ground, two of them boxed by a held finger; the menu of a boxed one acts on
// both, the menu of the third on it alone.
class ItemMenuSelectionTest : public ItemMenuTest {
protected:
    void SetUp() override {
        ItemMenuTest::SetUp();
        // The map's own props would fall into the box; this ground is cleared for the crates.
        std::vector<Item*> props;
        // Collects first and deletes afterwards, so the roots are not changed while they are
        // walked. An item inside another item is left out, since it goes with the outer one.
        for (const auto& root : Context().Roots())
            for (Item* prop : root->GetComponentsInChildren<Item>())
                if (!prop->Object().Parent() || !prop->Object().Parent()->GetComponentInParent<Item>()) props.push_back(prop);
        for (Item* prop : props) prop->Delete();
        Frames(2);
        for (float x : {2.0f, 3.5f, 6.5f}) crates.push_back(Spawn("Crate", {x, 0})->GetComponent<Item>());
        Seconds(2);  // settled on the ground
        // The height of a settled crate's centre; the box is drawn relative to it.
        const float y = At(1).y;
        // Holds on an empty spot until box selection starts, then drags to the opposite corner.
        // The box spans x from 1 to 4.3 and takes in the crates at 2 and 3.5, but not the one at
        // 6.5.
        Down(0, {1, y + 1.5f});
        Seconds(1.2f);
        Move(0, {4.3f, y - 0.3f});
        Frames(6);
        Release();
        // Lets the double-tap window pass, so this release is not paired with a test's first tap.
        Seconds(0.4f);
        ASSERT_EQ(Selection().SelectedItems().size(), 2u);
        crates[0]->Freeze();  // a mixed selection: one frozen, one not
    }
    game::SelectController& Selection() { return *Find("Controllers")->GetComponent<game::SelectController>(); }
    glm::vec2 At(int i) { return crates[i]->GetTransform().Position2D(); }
    // In the order of their x positions: 0 and 1 are selected, 2 is not.
    std::vector<testsupport::LiveRef<Item>> crates;
};

TEST_F(ItemMenuSelectionTest, FreezeAndCollisionToggleEverySelectedItemAndAMixLeavesTheLabelPlain) {
    DoubleTap(At(1));
    ASSERT_EQ(Menu().CurrentItem(), crates[1]);
    EXPECT_EQ(Label("Freeze"), plain) << "one frozen, one not";
    // Each selected crate flips its own state: frozen and free become free and frozen, so the pair
    // is still mixed.
    Press("Menu/Freeze");
    EXPECT_FALSE(crates[0]->IsFreeze());
    EXPECT_TRUE(crates[1]->IsFreeze());
    EXPECT_EQ(Label("Freeze"), plain) << "still mixed";
    EXPECT_FALSE(crates[2]->IsFreeze()) << "not selected, not touched";
    // Both start with the state off, so one press brings them into agreement and the label is
    // marked.
    Press("Menu/Collision");
    EXPECT_TRUE(crates[0]->IsCollision() && crates[1]->IsCollision());
    EXPECT_EQ(Label("Collision"), marked) << "all agree";
    EXPECT_FALSE(crates[2]->IsCollision());
}

TEST_F(ItemMenuSelectionTest, DeleteTakesTheWholeSelectionWithOneAnnouncement) {
    const size_t before = Made("Crate").size();
    // Clearing the map's props in SetUp may already have raised this count, so only the difference
    // is checked.
    const int announced = destroyAnnouncements;
    int deletes = 0;
    const auto listener = game::EventBus::Of(Context()).OnDelete.Add([&] { ++deletes; });
    DoubleTap(At(0));
    Press("Menu/Delete");
    // The listener refers to a local variable, so it is taken off the bus before the test ends.
    game::EventBus::Of(Context()).OnDelete.Remove(listener);
    // The bus hears one deletion for the whole selection, while the destroy announcements below
    // come per crate.
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(Made("Crate").size(), before - 2);
    EXPECT_TRUE(Selection().SelectedItems().empty());
    EXPECT_FALSE(Menu().IsOpenItemMenu());
    EXPECT_EQ(destroyAnnouncements - announced, 2) << "each crate once";
}

TEST_F(ItemMenuSelectionTest, AnItemOutsideTheSelectionIsTreatedAlone) {
    const size_t before = Made("Crate").size();
    DoubleTap(At(2));
    Press("Menu/Freeze");
    EXPECT_TRUE(crates[2]->IsFreeze());
    EXPECT_EQ(Label("Freeze"), marked);
    // Crate 0 was frozen in SetUp and crate 1 was not; both must stay so, as the press was meant
    // for crate 2 alone.
    EXPECT_TRUE(crates[0]->IsFreeze()) << "the selection keeps its own states";
    EXPECT_FALSE(crates[1]->IsFreeze());
    Press("Menu/Delete");
    EXPECT_EQ(Made("Crate").size(), before - 1);
    EXPECT_EQ(Selection().SelectedItems().size(), 2u);
}

TEST_F(ItemMenuTest, FollowHandsTheItemToTheCameraAndShowsTheStopButton) {
    testsupport::LiveRef<Item> crate = &Placed("Crate", {3, 2});
    DoubleTap({3, 2});
    Press("Menu/Follow");
    auto& camera = *Find("Main Camera")->GetComponent<game::CameraController>();
    EXPECT_TRUE(camera.IsFollowMode());
    EXPECT_TRUE(Screen("StopFollowing").ActiveSelf());
    // Following does not make the menu forget its item.
    EXPECT_EQ(Menu().CurrentItem(), &*crate);
}

// Activate from the menu does what the item's own action does, and the menu stays for a second go.
TEST_F(ItemMenuTest, ActivateRunsEachKindsOwnAction) {
    struct Case {
        const char* item;
        // Reads whether the item is in its acted state. The test compares the answer before and
        // after the press, so it does not depend on the state the item starts in.
        std::function<bool(ka::SceneObject&)> acted;
    };
    const Case cases[] = {
        {"Lamp", [](ka::SceneObject& o) { return o.Find("Flash")->ActiveSelf(); }},
        {"Siren", [](ka::SceneObject& o) { return o.Find("Beam")->ActiveSelf(); }},
        {"TNT", [](ka::SceneObject& o) { return o.GetComponent<game::TNTItem>()->IsLit(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        testsupport::LiveRef<Item> item = &Placed(c.item, {3, 2});
        const bool before = c.acted(item->Object());
        DoubleTap({3, 2});
        ASSERT_EQ(Menu().CurrentItem(), &*item);
        Press("Menu/Activate");
        EXPECT_NE(c.acted(item->Object()), before);
        EXPECT_TRUE(Menu().IsOpenItemMenu());
        // Closes the menu and removes the item, as the next kind is placed on the same spot and
        // must be the one under the finger.
        Menu().HideMenuItem();
        item->Delete();
        Frames(2);
    }
}

TEST_F(ItemMenuTest, AGunFiredFromTheMenuStrikesWhatIsInFrontOfIt) {
    testsupport::LiveRef<Item> pistol = &Placed("Pistol", {2, 2});
    Placed("CrateBig", {4.5f, 2});
    DoubleTap({2, 2});
    ASSERT_EQ(Menu().CurrentItem(), &*pistol);
    // Tapped without the wait in Press, so the trail is read right after the shot and not 0.4
    // seconds later.
    TapElement("ItemMenu/Menu/Activate");
    const auto& trail = pistol->Object().Find("Muzzle")->GetComponent<ka::LineRenderer>()->Points;
    // Both points must exist before they are indexed; two different ends mean that the trail has a
    // length.
    ASSERT_EQ(trail.size(), 2u);
    EXPECT_NE(trail[0], trail[1]) << "the shot shows its trail";
}

// A fuse lit from the menu ends in a blast that takes the item, and the menu with it.
TEST_F(ItemMenuTest, TheMenuClosesWhenItsItemIsDestroyedByAnyMeans) {
    testsupport::LiveRef<Item> tnt = &Placed("TNT", {3, 2});
    DoubleTap({3, 2});
    Press("Menu/Activate");
    // Opens the resize panel while the fuse burns, so the blast has to close a sub-panel and not
    // just the main one.
    Press("Menu/Resize");
    ASSERT_TRUE(Shown("ScaleMenu"));
    Seconds(6);
    EXPECT_FALSE(Menu().IsOpenItemMenu());
    EXPECT_FALSE(Shown("ScaleMenu")) << "no panel is left on screen";
    EXPECT_FALSE(Shown("Menu"));
    (void)tnt;

    ka::SceneObject* crate = &Placed("Crate", {3, 2}).Object();
    DoubleTap({3, 2});
    ASSERT_TRUE(Menu().IsOpenItemMenu());
    // Goes round the item's own Delete, so the menu has to notice by itself that its item is gone.
    crate->Destroy();  // without a word on the bus
    Frames(3);
    EXPECT_FALSE(Menu().IsOpenItemMenu());
    EXPECT_FALSE(Shown("Menu"));
}

TEST_F(ItemMenuTest, ResizeCancelRestoresTheScaleAndFacingAndApplyKeepsTheNewOne) {
    testsupport::LiveRef<Item> crate = &Placed("Crate", {3, 2});
    // Mirrored first, so x is -1 and y is 1; a resize that wrote one positive scale to both axes
    // would lose the facing.
    crate->Flip();
    DoubleTap({3, 2});
    Press("Menu/Resize");
    ASSERT_TRUE(Shown("ScaleMenu"));
    EXPECT_FALSE(Shown("Menu"));
    DragSliderTo("ScaleMenu/Slider", 0.9f);
    const glm::vec3 grown = crate->GetTransform().LocalScale();
    EXPECT_GT(grown.y, 2);
    EXPECT_FLOAT_EQ(grown.x, -grown.y) << "stays mirrored";
    Press("ScaleMenu/Cancel");
    // Cancel must bring back the sign as well as the size.
    EXPECT_FLOAT_EQ(crate->GetTransform().LocalScale().x, -1);
    EXPECT_FLOAT_EQ(crate->GetTransform().LocalScale().y, 1);
    EXPECT_TRUE(Shown("Menu"));

    Press("Menu/Resize");
    DragSliderTo("ScaleMenu/Slider", 0.1f);
    const float small = crate->GetTransform().LocalScale().y;
    EXPECT_LT(small, 1);
    Press("ScaleMenu/Accept");
    EXPECT_TRUE(Shown("Menu"));
    // Closing the menu undoes an unfinished resize, so this checks that an accepted one no longer
    // counts as unfinished.
    Menu().HideMenuItem();
    EXPECT_FLOAT_EQ(crate->GetTransform().LocalScale().y, small) << "closing after apply keeps it";

    DoubleTap({3, 2});
    Press("Menu/Resize");
    DragSliderTo("ScaleMenu/Slider", 0.9f);
    TapElement("Top/Pause");  // a touch elsewhere closes the menu and undoes the unfinished resize
    EXPECT_FALSE(Shown("ScaleMenu"));
    // Returns to the small scale accepted above, not to the crate's first size: the undo goes back
    // to what this last press on Resize found.
    EXPECT_FLOAT_EQ(crate->GetTransform().LocalScale().y, small);
}

TEST_F(ItemMenuTest, AHumansPoseCommandsAreButtonsOfTheirOwnAndAPlainItemShowsNone) {
    testsupport::LiveRef<ka::SceneObject> human = Spawn("Human", {3, 0});
    Frames(30);
    // Aims at the body's centre where there is such a child, since the root's position need not
    // lie on the human once it has settled.
    DoubleTap(human->Find("BodyCenter") ? human->Find("BodyCenter")->GetTransform().Position2D()
                                        : human->GetTransform().Position2D());
    ASSERT_TRUE(Menu().IsOpenItemMenu());
    EXPECT_EQ(CommandLabels(), (std::vector<std::string>{"Stop Animation", "Sit Animation", "Walk Animation"}));
    Frames(2);
    Press("Menu/Commands/Walk Animation");
    Seconds(0.5f);
    EXPECT_TRUE(human->GetComponentInChildren<ka::Animator>()->IsInState("Walk"));

    Menu().HideMenuItem();
    // Gives the buttons of the closed menu a frame to go before the next menu is opened.
    Frames(1);
    // Well away from the human, which stays in the scene and could otherwise take the taps.
    Placed("Crate", {-3, 5});
    DoubleTap({-3, 5});
    ASSERT_TRUE(Menu().IsOpenItemMenu());
    EXPECT_TRUE(CommandLabels().empty()) << "the human's buttons went with its menu";
}

TEST_F(ItemMenuTest, ASliderCommandPreviewsOnTheSliderAndAcceptOrCancelDecide) {
    auto* item = Context().CreateObject("Powered")->AddComponent<game::PoweredTestItem>();
    game::PowerSetting& power = *item->power;
    // Opened by a direct call, because this bare object was given no collider for a finger to hit.
    Menu().ShowMenuItem(item->Object());
    Frames(2);
    Press("Menu/Commands/Power");
    ASSERT_TRUE(Shown("SliderMenu"));
    EXPECT_FALSE(Shown("Menu"));
    EXPECT_EQ(Screen("ItemMenu/SliderMenu/Title").GetComponent<ka::Text>()->GetText(), "Power");
    EXPECT_FLOAT_EQ(Screen("ItemMenu/SliderMenu/Slider").GetComponent<ka::Slider>()->Value(), 0.25f)
        << "the slider starts at the command's value";

    DragSliderTo("SliderMenu/Slider", 1);
    EXPECT_FLOAT_EQ(power.applied, 1) << "applied at once, as a preview";
    Press("SliderMenu/Accept");
    EXPECT_FLOAT_EQ(power.kept, 1);
    EXPECT_TRUE(Shown("Menu"));

    // The second press remembers the accepted 1, so cancelling after the drag to 0 must give 1 and
    // not the first 0.25.
    Press("Menu/Commands/Power");
    DragSliderTo("SliderMenu/Slider", 0);
    Press("SliderMenu/Cancel");
    EXPECT_FLOAT_EQ(power.applied, 1) << "cancel goes back";
    EXPECT_TRUE(Shown("Menu"));

    Press("Menu/Commands/Power");
    DragSliderTo("SliderMenu/Slider", 0);
    TapElement("Top/Pause");  // closing the menu any other way cancels too
    EXPECT_FALSE(Shown("SliderMenu"));
    EXPECT_FLOAT_EQ(power.applied, 1);
    // A listener left behind would let the closed menu go on answering this command, and would add
    // up with each press.
    EXPECT_EQ(power.OnClickSliderCommand.Count(), 0u) << "the menu let go of the command";
}

}  // namespace
