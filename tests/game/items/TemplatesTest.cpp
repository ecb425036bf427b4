#include <cmath>
#include <string>

#include "engine/core/scene/Layers.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/items/Item.h"
#include "ItemsFixture.h"
#include "support/LiveRef.h"

namespace {

using itemtests::ItemsFixture;

class ShippedItem : public ItemsFixture, public ::testing::WithParamInterface<const char*> {};

// Dropped from a little height onto the map's ground (its top at y = 0), every item comes to rest
// standing on it: nothing sinks in, falls through or flies off.
TEST_P(ShippedItem, InstantiatesAndSettlesOnTheGround) {
    const glm::vec2 start{-12, 2};
    testsupport::LiveRef<ka::SceneObject> object = Spawn(GetParam(), start);
    ASSERT_NE(object, nullptr);
    auto* item = object->GetComponent<game::Item>();
    ASSERT_NE(item, nullptr);
    testsupport::LiveRef<ka::RigidBody> body = object->GetComponent<ka::RigidBody>();
    testsupport::LiveRef<ka::Collider> collider = object->GetComponent<ka::Collider>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(collider, nullptr);
    ASSERT_NE(object->GetComponent<ka::SpriteRenderer>(), nullptr);

    Seconds(4);
    EXPECT_NEAR(collider->Bounds().Min.y, 0, 0.03f);
    EXPECT_NEAR(object->GetTransform().Position2D().x, start.x, 1.0f);
    EXPECT_LT(glm::length(body->Velocity()), 0.05f);
    for (ka::Collider* part : object->GetComponentsInChildren<ka::Collider>())
        EXPECT_GT(part->Bounds().Min.y, -0.03f) << part->Object().Name() << " sank into the ground";
}

INSTANTIATE_TEST_SUITE_P(Templates, ShippedItem,
                         ::testing::Values("Crate", "CrateBig", "Plank", "Ball", "Barrel", "Brick", "Tyre", "Weight",
                                           "Lamp", "Siren", "Bin", "TNT", "C4", "Mine", "Pistol", "Rifle", "Bat",
                                           "OutfitCostume", "OutfitFirefighter", "OutfitPrison", "OutfitArmy",
                                           "OutfitFarmer", "OutfitProtectCostume", "OutfitPolice", "OutfitDoctor"));

// The pieces other templates are built from (bases, effects, buttons) load and build on their own
// too, so a mistake in one names that file rather than every template that uses it.
class TemplatePiece : public ItemsFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(TemplatePiece, BuildsOnItsOwn) {
    ka::SceneObject* object = Spawn(GetParam(), {0, 5});
    ASSERT_NE(object, nullptr);
    object->Destroy();
    Frames(1);
}

INSTANTIATE_TEST_SUITE_P(Templates, TemplatePiece,
                         ::testing::Values("RoundProp", "BloodBurst", "InventoryButton", "ItemMenuAction",
                                           "ItemMenuCommand", "MapCard", "MergeCloseButton", "MapRooftops",
                                           "MapHills"));

class Map : public ItemsFixture {};

TEST_F(Map, ItsPropsRestOnTheGroundBetweenTheWalls) {
    Seconds(3);
    ka::SceneObject* map = Context().Find("Map");
    ASSERT_NE(map, nullptr);
    int props = 0;
    for (game::Item* item : map->GetComponentsInChildren<game::Item>()) {
        ++props;
        const ka::Bounds2D box = item->GetComponent<ka::Collider>()->Bounds();
        EXPECT_NEAR(box.Min.y, 0, 0.03f) << item->Object().Name();
        EXPECT_GT(box.Min.x, -20) << item->Object().Name();
        EXPECT_LT(box.Max.x, 20) << item->Object().Name();
    }
    EXPECT_GT(props, 0);
    // Layer 9 is the one touch rays skip, so a finger on the ground pans the view.
    EXPECT_EQ(Context().LayerNames().NameToLayer("Wall"), 9);
    for (const char* part : {"Ground", "WallLeft", "WallRight"}) EXPECT_EQ(map->Find(part)->Layer(), 9) << part;
    for (const auto& decoration : map->Find("Scenery")->Children()) {
        EXPECT_EQ(decoration->Layer(), Context().LayerNames().NameToLayer("Scenery")) << decoration->Name();
        EXPECT_EQ(decoration->GetComponent<ka::Collider>(), nullptr) << decoration->Name();
    }
}

}  // namespace
