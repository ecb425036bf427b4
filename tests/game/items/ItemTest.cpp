/*
 * Runs primitive items through the physics of the loaded map and judges them by where they come to
 * rest. Crates are spawned at offsets from a clear stretch of ground, switched between states, and
 * simulated for long enough to land. Freeze and Collision are toggles, so the tests call each
 * twice to go there and back. Resizing has an order: StartResize records the width that
 * CancelResize later returns to. Deletion is followed through the event bus as well as through the
 * object's lifetime.
 */
#include <cmath>
#include <vector>

#include "engine/core/scene/Layers.h"
#include "engine/core/scene/Lifetime.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/Physics.h"
#include "game/core/EventBus.h"
#include "game/items/PrimitiveItem.h"
#include "ItemsFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "support/LiveRef.h"

namespace {

using itemtests::ItemsFixture;
using game::PrimitiveItem;

// Clear of the map's props; the ground's top is at y = 0, so a resting crate's centre is at 0.5.
constexpr glm::vec2 field{-12, 0};

class ItemBase : public ItemsFixture {};

TEST_F(ItemBase, FreezeHoldsTheItemAndFreezingAgainDropsItFromRest) {
    testsupport::LiveRef<PrimitiveItem> crate = SpawnAs<PrimitiveItem>("Crate", field + glm::vec2(0, 8));
    testsupport::LiveRef<ka::RigidBody> body = crate->GetComponent<ka::RigidBody>();
    Seconds(0.4f);
    // Proves the crate has real speed before the freeze; without it, the slow restart checked
    // below would mean nothing.
    ASSERT_LT(body->Velocity().y, -2.0f);

    crate->Freeze();
    EXPECT_TRUE(crate->IsFreeze());
    const glm::vec2 held = crate->GetTransform().Position2D();
    Seconds(0.5f);
    EXPECT_NEAR(glm::distance(crate->GetTransform().Position2D(), held), 0, 1e-4f);

    crate->Freeze();
    EXPECT_FALSE(crate->IsFreeze());
    Frames(2);
    EXPECT_LT(body->Velocity().y, 0);
    // Two frames of falling add little speed, whereas a crate that had kept its old velocity would
    // already be faster than 2 downwards.
    EXPECT_GT(body->Velocity().y, -1.0f) << "the fall resumed with the speed from before the freeze";
    Seconds(2);
    EXPECT_NEAR(crate->GetTransform().Position2D().y, 0.5f, 0.05f);
}

TEST_F(ItemBase, WithCollisionsOffAnItemPassesThroughItemsButNotThroughTheGround) {
    testsupport::LiveRef<PrimitiveItem> below = SpawnAs<PrimitiveItem>("Crate", field + glm::vec2(0, 0.5f));
    // Directly above the first crate. A collision would stop it at 1.5, on top of the other;
    // passing through, it ends at 0.5 in the same place.
    testsupport::LiveRef<PrimitiveItem> above = SpawnAs<PrimitiveItem>("Crate", field + glm::vec2(0, 3));
    EXPECT_FALSE(above->IsCollision());
    above->Collision();
    EXPECT_TRUE(above->IsCollision());
    EXPECT_EQ(above->Object().Layer(), Context().LayerNames().NameToLayer("NoCollision"));
    Seconds(2);
    EXPECT_NEAR(above->GetTransform().Position2D().y, 0.5f, 0.05f);
    EXPECT_NEAR(below->GetTransform().Position2D().y, 0.5f, 0.05f);
    // The lower crate must not be pushed sideways either, which would also let the upper one reach
    // the ground.
    EXPECT_NEAR(below->GetTransform().Position2D().x, field.x, 0.05f);
}

TEST_F(ItemBase, CollisionsBackOnRestoreTheLayerOfCreation) {
    auto* crate = SpawnAs<PrimitiveItem>("Crate", field + glm::vec2(0, 0.5f));
    const int created = crate->Object().Layer();
    crate->Collision();
    // Changing the layer in between shows that the second toggle goes by the item's own state and
    // its remembered layer, not by the layer it finds.
    crate->Object().SetLayer("Water");
    crate->Collision();
    EXPECT_EQ(crate->Object().Layer(), created);
    EXPECT_FALSE(crate->IsCollision());
}

struct ResizeCase {
    const char* name;
    glm::vec3 scale;
};

class ItemResize : public ItemsFixture, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(ItemResize, MakesWidthAndHeightEqualAndKeepsTheFacing) {
    testsupport::LiveRef<PrimitiveItem> crate = SpawnAs<PrimitiveItem>("Crate", field + glm::vec2(0, 2));
    ka::Transform& t = crate->GetTransform();
    t.SetLocalScale(GetParam().scale);
    const float facing = GetParam().scale.x > 0 ? 1.0f : -1.0f;
    const float width = std::fabs(GetParam().scale.x);
    EXPECT_EQ(crate->DefaultScale(), 0);

    crate->StartResize();
    EXPECT_EQ(crate->DefaultScale(), width);
    crate->Resize(3);
    EXPECT_EQ(t.LocalScale().x, 3 * facing);
    EXPECT_EQ(t.LocalScale().y, 3);
    Frames(2);
    // The collider follows: a 1x1 crate scaled by 3.
    const ka::Bounds2D box = crate->GetComponent<ka::Collider>()->Bounds();
    EXPECT_NEAR(box.Size().x, 3, 0.05f);
    EXPECT_NEAR(box.Size().y, 3, 0.05f);

    crate->CancelResize();
    EXPECT_EQ(t.LocalScale().x, width * facing);
    EXPECT_EQ(t.LocalScale().y, width);
    // FlipX carries the sign as well as the width, -0.5 for FlippedTall, while DefaultScale holds
    // the bare width.
    EXPECT_EQ(crate->FlipX(), width * facing);
}

INSTANTIATE_TEST_SUITE_P(Facings, ItemResize,
                         ::testing::Values(ResizeCase{"Wide", {2, 1, 1}}, ResizeCase{"FlippedWide", {-2, 1, 1}},
                                           ResizeCase{"FlippedTall", {-0.5f, 1.5f, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemBase, DeleteAnnouncesTheEndOnceThenDestroysTheObject) {
    auto* crate = SpawnAs<PrimitiveItem>("Crate", field + glm::vec2(0, 0.5f));
    std::vector<ka::SceneObject*> announced;
    // The listener captures a local vector by reference, so it has to be removed before the test
    // returns.
    const auto id = game::EventBus::Of(Context()).OnDestroySceneObject.Add([&](ka::SceneObject& o) { announced.push_back(&o); });
    ka::Ref<ka::SceneObject> object(&crate->Object());
    crate->Delete();
    // The announcement happens inside Delete, while the object still exists; the reference turns
    // empty only after the next frame.
    EXPECT_EQ(announced, std::vector<ka::SceneObject*>{object.Get()});
    Frames(1);
    EXPECT_FALSE(object);
    EXPECT_EQ(announced.size(), 1u);
    game::EventBus::Of(Context()).OnDestroySceneObject.Remove(id);
}

TEST_F(ItemBase, AShadowNeitherMovesNorCollidesUntilPlaced) {
    testsupport::LiveRef<PrimitiveItem> shadow = SpawnAs<PrimitiveItem>("Crate", field + glm::vec2(0, 3));
    shadow->OnSpawnShadow();
    testsupport::LiveRef<ka::SpriteRenderer> sprite = shadow->GetComponent<ka::SpriteRenderer>();
    EXPECT_NEAR(sprite->Color.a, 125.0f / 255.0f, 1e-6f);
    // Dropped from straight above the shadow, so its path to the ground leads right through it.
    testsupport::LiveRef<PrimitiveItem> dropped = SpawnAs<PrimitiveItem>("Crate", field + glm::vec2(0, 5));
    Seconds(1.5f);
    EXPECT_NEAR(shadow->GetTransform().Position2D().y, 3, 1e-4f);
    EXPECT_NEAR(dropped->GetTransform().Position2D().y, 0.5f, 0.05f) << "the dropped crate met the shadow";
    EXPECT_EQ(ka::Physics(Context()).OverlapPoint(field + glm::vec2(0, 3)), nullptr);

    shadow->OnSpawn();
    EXPECT_EQ(sprite->Color.a, 1);
    Seconds(2);
    // 1.5 is the resting height of 0.5 plus the one-unit crate beneath, so the placed item now
    // both falls and collides.
    EXPECT_NEAR(shadow->GetTransform().Position2D().y, 1.5f, 0.05f) << "the placed crate lands on the other";
}

}  // namespace
