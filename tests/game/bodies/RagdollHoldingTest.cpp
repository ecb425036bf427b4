/*
 * Has bodies pick up, carry, drop and lose a bat, and checks both sides of the link after each
 * change. One call, Activate, does both jobs: an empty-handed body takes a weapon in reach, and a
 * body that holds one lets it go. While held, the bat is a kinematic child of the hand's hold
 * point with the tag "Claimed"; once free it has no parent and its tag is "Gun" again. Bodies and
 * bats get a moment to settle before most pickups, since reach depends on where they have come to
 * lie.
 */
#include "engine/physics/Physics.h"
#include "game/weapons/GunArmsItem.h"
#include "BodiesFixture.h"
#include "support/LiveRef.h"

namespace {

using bodytests::BodiesFixture;

class Holding : public BodiesFixture {
protected:
    // Gives null when nothing could be spawned; the tests use the result without checking it.
    game::GunArmsItem* SpawnBat(glm::vec2 at) {
        ka::SceneObject* object = Spawn("Bat", at);
        return object ? object->GetComponent<game::GunArmsItem>() : nullptr;
    }
    // Stops at the first limb that can still hit the bat. A body without limbs would count as
    // ignoring it.
    bool IgnoresEveryLimb(const game::RagdollItem& body, const game::GunArmsItem& bat) {
        const ka::Collider& collider = *bat.GetComponent<ka::Collider>();
        for (const game::Muscle& limb : body.Muscles())
            if (!ka::Physics(Context()).IsIgnoringCollision(*limb.Collider, collider)) return false;
        return true;
    }
};

TEST_F(Holding, ABodyPicksUpAFreeBatInReachAndHoldsItInItsHand) {
    testsupport::LiveRef<game::RagdollItem> body = SpawnHuman({0, 0});
    testsupport::LiveRef<game::GunArmsItem> bat = SpawnBat({0.9f, 0.1f});
    Seconds(0.5f);
    body->Activate();
    // An assertion stops the test here, because the lines below follow from the bat having been
    // taken.
    ASSERT_EQ(body->ClaimedGun(), bat);
    EXPECT_TRUE(bat->IsClaim());
    EXPECT_EQ(bat->Object().Tag(), "Claimed");
    EXPECT_EQ(bat->Object().Parent(), LimbObject(*body, "LowArm").Find("Hold"));
    EXPECT_TRUE(bat->GetComponent<ka::RigidBody>()->Kinematic);
    EXPECT_TRUE(IgnoresEveryLimb(*body, *bat));

    Seconds(1);
    const glm::vec2 hand = LimbObject(*body, "LowArm").Find("Hold")->GetTransform().Position2D();
    // Measured after a second of simulation, so it shows that the bat follows the hand and was not
    // merely placed there once.
    EXPECT_LT(glm::distance(bat->GetTransform().Position2D(), hand), 0.05f) << "the bat goes with the hand";
    bat->Freeze();
    EXPECT_FALSE(bat->IsFreeze()) << "a held weapon ignores the freeze";
}

TEST_F(Holding, NothingTaggedGunInReachMeansNothingIsPickedUp) {
    testsupport::LiveRef<game::RagdollItem> body = SpawnHuman({0, 0});
    testsupport::LiveRef<game::GunArmsItem> far = SpawnBat({3, 0.1f});
    // This bat is nearer than the 0.9 at which a tagged one is picked up, so the tag alone keeps
    // it from being taken.
    testsupport::LiveRef<game::GunArmsItem> untagged = SpawnBat({0.6f, 0.1f});
    untagged->Object().SetTag("Untagged");
    Seconds(0.3f);
    body->Activate();
    EXPECT_EQ(body->ClaimedGun(), nullptr);
    EXPECT_FALSE(far->IsClaim());
    EXPECT_FALSE(untagged->IsClaim());
}

// Dropped one unit ahead facing right, half a unit ahead facing left, and half a unit up.
TEST_F(Holding, DroppingLetsTheBatGoAheadOfTheBodyFreeToBeTakenAgain) {
    for (const bool facingLeft : {false, true}) {
        // The second body stands at x 6, because the first body and its bat are still in the scene
        // near x 0.
        testsupport::LiveRef<game::RagdollItem> body = SpawnHuman({facingLeft ? 6.0f : 0.0f, 0});
        // The bat lies to the right in both rounds, so the body facing left has to take one from
        // behind it.
        testsupport::LiveRef<game::GunArmsItem> bat = SpawnBat(At(*body, "BodyCenter") + glm::vec2(0.7f, -0.7f));
        if (facingLeft) body->Flip();
        Seconds(0.3f);
        body->Activate();
        ASSERT_EQ(body->ClaimedGun(), bat);
        // Read just before the drop with no frame in between, so the difference is the drop offset
        // alone, without any falling.
        const glm::vec3 held = bat->GetTransform().Position();
        body->Activate();
        const glm::vec3 dropped = bat->GetTransform().Position();
        EXPECT_NEAR(dropped.x - held.x, facingLeft ? -0.5f : 1.0f, 1e-4f);
        EXPECT_NEAR(dropped.y - held.y, 0.5f, 1e-4f);
        EXPECT_EQ(body->ClaimedGun(), nullptr);
        EXPECT_EQ(bat->Object().Parent(), nullptr);
        EXPECT_EQ(bat->Object().Tag(), "Gun");
        EXPECT_FALSE(bat->IsClaim());
        EXPECT_FALSE(bat->GetComponent<ka::RigidBody>()->Kinematic);
        // Collision between the limbs and the bat is checked a frame after the drop, not at the
        // moment of release.
        Frames(1);
        EXPECT_FALSE(ka::Physics(Context()).IsIgnoringCollision(*Limb(*body, "Torso").Collider, *bat->GetComponent<ka::Collider>()));
    }
}

TEST_F(Holding, DeletingAHeldBatLeavesTheHolderEmptyHanded) {
    testsupport::LiveRef<game::RagdollItem> body = SpawnHuman({0, 0});
    testsupport::LiveRef<game::GunArmsItem> bat = SpawnBat({0.8f, 0.1f});
    Seconds(0.3f);
    body->Activate();
    ASSERT_EQ(body->ClaimedGun(), bat);
    bat->Delete();
    // Checked before any frame runs: the holder must let go during the delete itself and not keep
    // a reference to a bat that is going away.
    EXPECT_EQ(body->ClaimedGun(), nullptr);
    Frames(2);
    body->Activate();  // nothing left to take, nothing to drop
    EXPECT_EQ(body->ClaimedGun(), nullptr);
}

TEST_F(Holding, DeletingABodyLeavesItsBatInTheSceneUnparentedAndFree) {
    testsupport::LiveRef<game::RagdollItem> body = SpawnHuman({0, 0});
    testsupport::LiveRef<game::GunArmsItem> bat = SpawnBat({0.8f, 0.1f});
    Seconds(0.3f);
    body->Activate();
    const glm::vec3 held = bat->GetTransform().Position();
    body->Delete();
    // The position is compared before the next frame, since the freed bat is subject to physics
    // again from then on.
    EXPECT_NEAR(glm::distance(bat->GetTransform().Position(), held), 0, 1e-4f) << "the weapon is not moved";
    Frames(1);
    ASSERT_TRUE(bat->IsAlive());
    EXPECT_EQ(bat->Object().Parent(), nullptr);
    EXPECT_EQ(bat->Object().Tag(), "Gun");
    EXPECT_FALSE(bat->IsClaim());

    // The new body is placed at the bat's x, so being picked up again shows that no claim by the
    // deleted body is left over.
    game::RagdollItem* other = SpawnHuman({held.x, 0});
    other->Activate();
    EXPECT_EQ(other->ClaimedGun(), bat);
}

}  // namespace
