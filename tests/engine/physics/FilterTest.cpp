/*
 * Checks which colliders meet each other and which ones queries find, using boxes whose edges are
 * easy to work out by hand. Contact tests step the world and read positions, while query tests
 * mostly ask directly. Physics is built anew for each call, so ignored pairs have to be kept
 * outside it.
 */
#include "PhysicsFixture.h"

#include "engine/core/scene/Layers.h"
#include "engine/physics/Physics.h"

namespace ka {
namespace {

// The boxes are 1 wide with centres 0.5 apart, so they start half overlapped. Without gravity,
// only contact between them could change that distance.
TEST_F(PhysicsTest, IgnoredPairOverlapsAndUndoingSeparatesThem) {
    world.SetGravity({0, 0});
    SceneObject* a = Box("A", {0, 0}, {1, 1}, true);
    SceneObject* b = Box("B", {0.5f, 0}, {1, 1}, true);
    Physics(engine).IgnoreCollision(*a->GetComponent<Collider>(), *b->GetComponent<Collider>());
    // The colliders are passed in the opposite order, because ignoring applies to the pair and not
    // to a direction.
    EXPECT_TRUE(Physics(engine).IsIgnoringCollision(*b->GetComponent<Collider>(), *a->GetComponent<Collider>()));
    Run(30);
    EXPECT_NEAR(b->GetTransform().Position().x - a->GetTransform().Position().x, 0.5f, 1e-4f);

    Physics(engine).IgnoreCollision(*a->GetComponent<Collider>(), *b->GetComponent<Collider>(), false);
    Run(60);
    // Full separation is 1; the slack allows for the small overlap a solver leaves between
    // touching bodies.
    EXPECT_GT(b->GetTransform().Position().x - a->GetTransform().Position().x, 0.98f);
}

TEST_F(PhysicsTest, NoCollisionLayerPassesItemsButRestsOnWalls) {
    SceneObject* wall = Floor(-5);
    wall->SetLayer("Wall");
    SceneObject* item = Box("Item", {0, 0}, {2, 0.5f}, false);
    SceneObject* ghost = Box("Ghost", {0, 2}, {1, 1}, true);
    ghost->SetLayer("NoCollision");
    Run(120);
    // The floor's top is at -5 and the ghost's half height is 0.5, so it rests at -4.5, having
    // fallen through the item at y 0.
    EXPECT_NEAR(ghost->GetTransform().Position().y, -4.5f, 0.02f);
    (void)item;
}

TEST_F(PhysicsTest, ChangingLayerRefiltersAtOnce) {
    SceneObject* floor = Floor();
    SceneObject* box = Box("Box", {0, 0.5f}, {1, 1}, true);
    Run(60);
    const float resting = box->GetTransform().Position().y;
    EXPECT_NEAR(resting, 0.5f, 0.02f);
    // The box must be asleep here, because a sleeping body is not simulated and the layer change
    // has to wake it.
    ASSERT_TRUE(box->GetComponent<RigidBody>()->IsSleeping());
    box->SetLayer("NoCollision");
    Run(1);
    EXPECT_LT(box->GetTransform().Position().y, resting - 0.003f) << "the floor lets it go at the next step";
    box->SetLayer("Default");
    // Both objects change layer, so the contact has to return under a new pairing, Default against
    // Wall.
    floor->SetLayer("Wall");
    Run(30);
    EXPECT_GT(box->GetTransform().Position().y, 0.3f) << "back on the floor";
}

// Seen from y 10 downwards, the tops are the zone at 6.5, the scenery at 3.5 and the ground at
// 0.5.
TEST_F(PhysicsTest, RaysHonourLayerMasks) {
    SceneObject* scenery = Box("Scenery", {0, 3}, {4, 1}, false);
    scenery->SetLayer(9);
    SceneObject* ground = Box("Ground", {0, 0}, {4, 1}, false);
    SceneObject* trigger = Box("Zone", {0, 6}, {4, 1}, false);
    trigger->GetComponent<Collider>()->IsTrigger = true;
    Run(1);

    auto first = Physics(engine).Raycast({0, 10}, {0, -1});
    ASSERT_TRUE(first);
    EXPECT_EQ(&first->HitCollider->Object(), trigger) << "queries see triggers";
    EXPECT_NEAR(first->Distance, 3.5f, 1e-3f);
    EXPECT_EQ(first->Normal, glm::vec2(0, 1));

    // -513 is the complement of 512, which is 1 shifted left by 9, so the mask has every bit set
    // except that of layer 9. Hits come nearest first: the zone at 3.5, then the ground at 9.5.
    std::vector<RaycastHit2D> all = Physics(engine).RaycastAll({0, 10}, {0, -1}, Physics::Unlimited, -513);
    ASSERT_EQ(all.size(), 2u) << "layer 9 is not in -513";
    EXPECT_EQ(&all[0].HitCollider->Object(), trigger);
    EXPECT_EQ(&all[1].HitCollider->Object(), ground);

    EXPECT_FALSE(Physics(engine).Raycast({0, 10}, {0, -1}, 3)) << "too short";
    auto probe = Physics(engine).Raycast({0, 3}, {0, 0});
    ASSERT_TRUE(probe) << "a ray without direction probes its origin";
    EXPECT_EQ(&probe->HitCollider->Object(), scenery);
    // No step runs between the move and the query, so the query itself must see the new place. The
    // zone and the scenery remain.
    ground->GetTransform().SetPosition({20, 0, 0});
    EXPECT_EQ(Physics(engine).RaycastAll({0, 10}, {0, -1}).size(), 2u) << "a moved static collider moves at once";
}

TEST_F(PhysicsTest, OverlapQueries) {
    SceneObject* a = Box("A", {0, 0}, {1, 1}, false);
    SceneObject* b = Box("B", {3, 0}, {1, 1}, false);
    b->SetLayer(Layers::IgnoreRaycast);
    EXPECT_EQ(&Physics(engine).OverlapPoint({0.4f, 0.4f})->Object(), a);
    EXPECT_EQ(Physics(engine).OverlapPoint({3, 0}), nullptr) << "the default mask skips Ignore Raycast";
    EXPECT_EQ(Physics(engine).OverlapPoint({3, 0}, ~0)->Object().Name(), "B");
    // The facing edges are at x 0.5 and 2.5, each 1 away from the centre at 1.5. A radius of 1.1
    // reaches both boxes, and 0.9 reaches neither.
    EXPECT_EQ(Physics(engine).OverlapCircleAll({1.5f, 0}, 1.1f, ~0).size(), 2u);
    EXPECT_EQ(Physics(engine).OverlapCircle({1.5f, 0}, 0.9f, ~0), nullptr);
    // A thin box between them misses both unless it is turned to reach across.
    EXPECT_TRUE(Physics(engine).OverlapBox({1.5f, 1.5f}, {0.2f, 4}, 0, ~0).empty());
    // Turned by 90 degrees the box is 4 wide, covering x from -0.5 to 3.5.
    EXPECT_EQ(Physics(engine).OverlapBox({1.5f, 0}, {0.2f, 4}, 90, ~0).size(), 2u);
}

}  // namespace
}  // namespace ka
