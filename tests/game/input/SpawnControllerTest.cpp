// Items out of the inventory with real fingers on the real play scene: the shadow under the
// finger, the placement and its announcement, the withdrawal over the inventory, and the two
// delete buttons with entries that went away by themselves.
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ScrollRect.h"
#include "game/items/Item.h"
#include "game/ui/PlayFixture.h"
#include "support/LiveRef.h"

namespace {

using Strings = std::vector<std::string>;

class SpawnControllerTest : public testsupport::PlayFixture {
protected:
    // Looked up on each call. Its enabled state shows whether the inventory may scroll, which a
    // dragged-out item suspends until release.
    ka::ScrollRect& Scroll() { return *Screen("Inventory/Scroll").GetComponent<ka::ScrollRect>(); }
};

TEST_F(SpawnControllerTest, DraggedOutAShadowFollowsTheFingerThenTheItemFallsAndIsAnnounced) {
    // Forty pixels below the button's centre is still over the inventory, so the touch has begun
    // but no item exists yet.
    Drag(Centre(Button("Crate")), Centre(Button("Crate")) + glm::vec2(0, -40), 2);
    EXPECT_TRUE(Made("Crate").empty()) << "no shadow while the finger is over the inventory";

    // Six moves of 20 pixels end at sceneSpot + 120, the screen point converted to world space
    // below as the expected position.
    for (int i = 1; i <= 6; ++i) {
        TouchScreen(0, ka::TouchPhase::Move, sceneSpot + glm::vec2(20 * i, 0));
        Frames(1);
    }
    Frames(1);
    ASSERT_EQ(Made("Crate").size(), 1u);
    ka::SceneObject& crate = *Made("Crate").front();
    const glm::vec2 finger = ka::Camera::Main(Context())->ScreenToWorldPoint(sceneSpot + glm::vec2(120, 0));
    EXPECT_NEAR(crate.GetTransform().Position2D().x, finger.x, 1e-3f);
    EXPECT_NEAR(crate.GetTransform().Position2D().y, finger.y, 1e-3f);
    // A shadow is a real item with simulation and collider switched off and its sprite faded; the
    // release has to undo all three.
    EXPECT_FALSE(crate.GetComponent<ka::RigidBody>()->Simulated);
    EXPECT_FALSE(crate.GetComponent<ka::Collider>()->Enabled());
    EXPECT_LT(crate.GetComponent<ka::SpriteRenderer>()->Color.a, 0.6f);
    EXPECT_FALSE(Scroll().Enabled()) << "the inventory does not scroll under a dragged item";
    EXPECT_TRUE(events.empty());

    Release();
    // Order matters in this comparison: the general announcement comes before the one for default
    // items.
    EXPECT_EQ(events, (Strings{"OnSpawnItem", "OnSpawnDefaultItem"}));
    EXPECT_TRUE(crate.GetComponent<ka::RigidBody>()->Simulated);
    EXPECT_TRUE(crate.GetComponent<ka::Collider>()->Enabled());
    EXPECT_FLOAT_EQ(crate.GetComponent<ka::SpriteRenderer>()->Color.a, 1.0f);
    EXPECT_TRUE(Scroll().Enabled());
    EXPECT_EQ(Spawner().AllItems(), (std::vector<game::Item*>{crate.GetComponent<game::Item>()}));

    // Read straight after the release, before any further frame, so the later height is measured
    // against the point of placement.
    const float placedAt = crate.GetTransform().Position2D().y;
    Seconds(0.5f);
    EXPECT_LT(crate.GetTransform().Position2D().y, placedAt - 0.3f) << "placed items fall";
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(SpawnControllerTest, ReleasedOverTheInventoryTheShadowIsWithdrawnWithoutAWord) {
    Drag(Centre(Button("Ball")), sceneSpot);
    ASSERT_EQ(Made("Ball").size(), 1u);
    // The finger is still down after the drag, so moving it here tests the return to the inventory
    // before any release.
    const glm::vec2 backOver = Centre("Inventory/Scroll") + glm::vec2(0, -200);
    TouchScreen(0, ka::TouchPhase::Move, backOver);
    Frames(2);
    EXPECT_NEAR(Made("Ball").front()->GetTransform().Position2D().x, ka::Camera::Main(Context())->ScreenToWorldPoint(backOver).x, 1e-3f)
        << "the shadow follows the finger back over the inventory";
    Release();
    Frames(1);
    EXPECT_TRUE(Made("Ball").empty());
    EXPECT_TRUE(events.empty());
    // Item::Delete would raise this count; a shadow that was never placed must leave without
    // listeners hearing of it.
    EXPECT_EQ(destroyAnnouncements, 0) << "a withdrawn shadow is destroyed outright, not deleted";
    EXPECT_TRUE(Spawner().AllItems().empty());
    EXPECT_TRUE(Scroll().Enabled());
}

TEST_F(SpawnControllerTest, ATapThatNeverLeavesTheInventoryCreatesNothing) {
    // The finger moves but stays over the inventory and is not yet lifted, so the next line checks
    // scrolling in the middle of the touch.
    Drag(Centre(Button("Brick")), Centre(Button("Brick")) + glm::vec2(30, -60));
    EXPECT_TRUE(Scroll().Enabled());
    Release();
    EXPECT_TRUE(Made("Brick").empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(SpawnControllerTest, EveryPlacementIsAnnouncedOnceAsADefaultItem) {
    // The ASSERT ends the test at the first item that fails to appear, so the list below can
    // expect exactly three pairs in placement order.
    for (const char* item : {"Crate", "Plank", "Tyre"}) ASSERT_NE(SpawnFromInventory(item, sceneSpot), nullptr) << item;
    EXPECT_EQ(events, (Strings{"OnSpawnItem", "OnSpawnDefaultItem", "OnSpawnItem", "OnSpawnDefaultItem", "OnSpawnItem",
                               "OnSpawnDefaultItem"}));
    EXPECT_EQ(Spawner().AllItems().size(), 3u);
}

TEST_F(SpawnControllerTest, DeleteAllRemovesWhatIsLeftOfThePlacedItemsAndNothingOfTheMap) {
    // Counted before anything is placed. Matching it at the end shows both that the placed items
    // are gone and that no root object of the map went with them.
    const size_t mapObjects = Context().Roots().size();
    testsupport::LiveRef<ka::SceneObject> first = SpawnFromInventory("Crate", sceneSpot);
    testsupport::LiveRef<ka::SceneObject> second = SpawnFromInventory("Barrel", sceneSpot + glm::vec2(150, 0));
    ka::SceneObject* third = SpawnFromInventory("Weight", sceneSpot + glm::vec2(300, 0));
    ASSERT_TRUE(first && second && third);
    second->GetComponent<game::Item>()->Delete();
    Frames(1);
    EXPECT_EQ(Spawner().AllItems().size(), 2u) << "an item deleted on its own leaves the list";

    // The barrel's own deletion has already been announced; resetting the count leaves two for the
    // button, the crate and the weight.
    destroyAnnouncements = 0;
    TapElement("Inventory/Tools/DeleteAll");
    EXPECT_EQ(destroyAnnouncements, 2);
    EXPECT_TRUE(Made("Crate").empty());
    EXPECT_TRUE(Made("Weight").empty());
    EXPECT_TRUE(Spawner().AllItems().empty());
    EXPECT_EQ(Context().Roots().size(), mapObjects);
}

TEST_F(SpawnControllerTest, DeleteLivingLeavesPropsAlone) {
    testsupport::LiveRef<ka::SceneObject> crate = SpawnFromInventory("Crate", sceneSpot);
    ka::SceneObject* lamp = nullptr;
    // The lamp is on another tab of the inventory, so that tab has to be opened before its button
    // can be dragged.
    TapElement("Inventory/Tabs/Strip/Gadgets");
    lamp = SpawnFromInventory("Lamp", sceneSpot + glm::vec2(150, 0));
    ASSERT_TRUE(crate && lamp);
    // Neither the crate nor the lamp counts as living, so both objects and both list entries must
    // survive the button.
    TapElement("Inventory/Tools/DeleteLiving");
    EXPECT_EQ(Made("Crate").size(), 1u);
    EXPECT_EQ(Made("Lamp").size(), 1u);
    EXPECT_EQ(Spawner().AllItems().size(), 2u);
}

}  // namespace
