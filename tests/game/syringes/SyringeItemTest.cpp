/*
 * Follows a syringe from the needle going in, through a one-second pause and the emptying of its
 * barrel, to the injection and to being pulled out or let go. The tests put the needle into a limb
 * or a crate, let game time run, and then read the outcome from the rigid body's Kinematic flag,
 * the object's parent and layer, and the state of the body it entered. Stuck means kinematic and
 * parented to the limb; free means no parent. Waits are built from the pause plus `emptying`, so a
 * full injection takes 1 + 2 = 3 seconds.
 */
#include <string>

#include "support/RefusedAtLoad.h"
#include "engine/audio/Mixer.h"
#include "engine/physics/RigidBody.h"
#include "SyringesFixture.h"
#include "support/LiveRef.h"

namespace {

using syringetests::emptying;
using syringetests::SyringesFixture;

class Syringe : public SyringesFixture {
protected:
    static ka::RigidBody& BodyOf(game::SyringeItem& syringe) { return *syringe.GetComponent<ka::RigidBody>(); }
    // The fill is read from the vertical scale of the child "Liquid": 1 is a full barrel, 0 an
    // empty one.
    static float Liquid(game::SyringeItem& syringe) {
        return syringe.Object().Find("Liquid")->GetTransform().LocalScale().y;
    }
};

TEST_F(Syringe, ItSticksInAHumanLimbAtOnceEmptiesAfterASecondAndOnlyThenInjects) {
    testsupport::LiveRef<game::RagdollItem> body = SpawnHuman({0, 0});
    // The head, which no other limb overlaps: every limb the needle enters at once is an injection.
    ka::SceneObject& head = LimbObject(*body, "Head");
    ka::Mixer& mixer = Context().Get<ka::Mixer>();
    // Silences whatever spawning the body started, so the single voice counted below belongs to
    // the needle.
    mixer.StopAll();
    testsupport::LiveRef<game::SyringeItem> syringe = SpawnSyringe("SyringeDeath", At(*body, "Head"));
    Frames(2);
    EXPECT_EQ(mixer.VoiceCount(), 1) << "the needle going in is heard";
    EXPECT_TRUE(BodyOf(*syringe).Kinematic);
    EXPECT_EQ(syringe->Object().Layer(), Layer("Syringe"));
    EXPECT_EQ(syringe->Object().Parent(), &head);
    // Kept in the limb's own space, so the comparison at the end holds even if the body sways
    // meanwhile.
    const glm::vec3 inHead = syringe->GetTransform().LocalPosition();

    Seconds(0.9f);
    EXPECT_FLOAT_EQ(Liquid(*syringe), 1) << "the barrel waits a second before it empties";
    // Adds 0.1 + 1 = 1.1 seconds, which makes about 2 since the needle went in: the pause is over
    // and half of the emptying is done. The wide bounds of 0.2 and 0.8 allow for a few frames
    // either way.
    Seconds(0.1f + emptying / 2);
    EXPECT_GT(Liquid(*syringe), 0.2f);
    EXPECT_LT(Liquid(*syringe), 0.8f);
    EXPECT_FALSE(syringe->IsInject());
    EXPECT_FALSE(body->IsDead());

    // Brings the total to a little over 3.1 seconds, just past the end of the emptying.
    Seconds(emptying / 2 + 0.1f);
    EXPECT_NEAR(Liquid(*syringe), 0, 1e-4f);
    EXPECT_TRUE(syringe->IsInject());
    EXPECT_TRUE(body->IsDead());
    EXPECT_EQ(body->GetInjections().SyringeCount(), 1u);
    // It rode along with the limb the whole time, where it went in.
    EXPECT_EQ(syringe->Object().Parent(), &head);
    EXPECT_LT(glm::distance(syringe->GetTransform().LocalPosition(), inHead), 0.02f);
}

TEST_F(Syringe, APullWhileItEmptiesDoesNothingAndAfterwardsFreesItSpent) {
    testsupport::LiveRef<game::RagdollItem> body = SpawnHuman({0, 0});
    testsupport::LiveRef<game::SyringeItem> syringe = SpawnSyringe("SyringeImmortality", At(*body, "Torso"));
    // Half a second into the emptying, so the pull arrives while the injection is still under way.
    Seconds(1.5f);
    syringe->StartFirstTouch(nullptr);
    syringe->DeInject();
    EXPECT_TRUE(BodyOf(*syringe).Kinematic);
    EXPECT_NE(syringe->Object().Parent(), nullptr);

    Seconds(emptying);
    ASSERT_TRUE(body->IsImmortal());
    // Pulled out by a finger, as a player does.
    const glm::vec2 at = syringe->GetTransform().Position2D() - glm::vec2(0.15f, 0);
    // The finger lands 0.45 to the left of the needle's tip, on the part of the barrel that sticks
    // out of the torso.
    Down(0, at);
    Frames(2);
    EXPECT_FALSE(BodyOf(*syringe).Kinematic);
    EXPECT_EQ(syringe->Object().Layer(), ka::Layers::Default);
    EXPECT_EQ(syringe->Object().Parent(), nullptr);
    Up(0);
    Seconds(1);
    EXPECT_LT(syringe->GetTransform().Position().y, at.y - 0.3f) << "freed, it falls";

    // Spent, it does not stick in another body it meets.
    testsupport::LiveRef<game::RagdollItem> other = SpawnHuman({4, 0});
    // The same offset as SpawnSyringe uses, applied by hand because this must be the syringe
    // already used.
    syringe->GetTransform().SetPosition({At(*other, "Torso") - glm::vec2(syringetests::needleReach, 0), 0});
    Frames(3);
    EXPECT_FALSE(BodyOf(*syringe).Kinematic);
    EXPECT_EQ(syringe->Object().Parent(), nullptr);
    // Waits out a whole injection, so one that merely began late would show as well.
    Seconds(1 + emptying);
    EXPECT_FALSE(other->IsImmortal());
}

// Frozen and let go while stuck, it stays held by the needle: a falling body of its own under the
// limb's object would be moved by both. Frozen when pulled out, it stays where it was pulled.
TEST_F(Syringe, FreezingAStuckSyringeAndLettingItGoKeepsItHeldAndAFrozenOnePulledOutStaysPut) {
    testsupport::LiveRef<game::RagdollItem> body = SpawnHuman({0, 0});
    testsupport::LiveRef<game::SyringeItem> syringe = SpawnSyringe("SyringeImmortality", At(*body, "Torso"));
    Frames(2);
    ka::SceneObject* limb = syringe->Object().Parent();
    ASSERT_NE(limb, nullptr);
    // Freeze toggles: the first call freezes and the second lets go, and `frozen` is the state
    // expected after each.
    for (const bool frozen : {true, false}) {
        syringe->Freeze();
        ASSERT_EQ(syringe->IsFreeze(), frozen);
        EXPECT_TRUE(BodyOf(*syringe).Kinematic) << (frozen ? "frozen" : "let go");
        EXPECT_EQ(syringe->Object().Parent(), limb);
    }
    Seconds(1 + emptying + 0.1f);
    ASSERT_TRUE(syringe->IsInject());
    // The third toggle leaves it frozen again, so the pull below meets a frozen syringe.
    syringe->Freeze();
    const glm::vec2 at = syringe->GetTransform().Position2D();
    syringe->DeInject();
    EXPECT_EQ(syringe->Object().Parent(), nullptr);
    EXPECT_TRUE(BodyOf(*syringe).Kinematic);
    // A free body would drop far more than the allowed 0.001 in a second.
    Seconds(1);
    EXPECT_LT(glm::distance(syringe->GetTransform().Position2D(), at), 1e-3f) << "frozen, it does not fall";
}

// Only the tags "Human" and "Animal" take a needle: a crate, or a robot's limbs, do not.
TEST_F(Syringe, AnythingButAHumanOrAnAnimalLeavesItFree) {
    testsupport::LiveRef<ka::SceneObject> crate = Spawn("Crate", {0, 0.5f});
    Frames(2);
    crate->SetTag("Robot");
    testsupport::LiveRef<game::SyringeItem> syringe = SpawnSyringe("SyringeDeath", crate->GetTransform().Position2D());
    Frames(3);
    EXPECT_FALSE(BodyOf(*syringe).Kinematic);
    EXPECT_EQ(syringe->Object().Parent(), nullptr);
    EXPECT_EQ(syringe->Object().Layer(), ka::Layers::Default);

    testsupport::LiveRef<game::RagdollItem> robot = SpawnHuman({4, 0}, "Robot");
    testsupport::LiveRef<game::SyringeItem> needle = SpawnSyringe("SyringeDeath", At(*robot, "Head"));
    // At 3.5 seconds a full injection would be over, so the robot being alive shows that none took
    // place.
    Seconds(1.5f + emptying);
    EXPECT_FALSE(BodyOf(*needle).Kinematic) << "a robot takes no injection";
    EXPECT_EQ(needle->Object().Parent(), nullptr);
    EXPECT_FALSE(robot->IsDead());
}

// Deleting the body lets go of every syringe it took, and skips those already gone.
TEST_F(Syringe, ADeletedBodyFreesItsSpentSyringesAndSkipsDeletedOnes) {
    testsupport::LiveRef<game::RagdollItem> body = SpawnHuman({0, 0});
    testsupport::LiveRef<game::SyringeItem> kept = SpawnSyringe("SyringeImmortality", At(*body, "Head"));
    testsupport::LiveRef<game::SyringeItem> gone = SpawnSyringe("SyringeImmortality", At(*body, "Head") + glm::vec2(0, 0.1f));
    Seconds(1.2f + emptying);
    ASSERT_EQ(body->GetInjections().SyringeCount(), 2u);
    // Deleted before the body, so the body still counts a syringe that no longer exists when its
    // own turn comes.
    gone->Delete();
    Frames(1);
    body->Delete();
    Frames(2);
    // While stuck, the syringe is a child of the limb and would be destroyed with it unless
    // released first. This is asserted before the reference is used below.
    ASSERT_TRUE(static_cast<bool>(ka::Ref<game::SyringeItem>(kept)));
    EXPECT_EQ(kept->Object().Parent(), nullptr);
    EXPECT_FALSE(BodyOf(*kept).Kinematic);
}

TEST_F(Syringe, EachSubstanceIsColouredAndAnUnknownOneOrNoNeedleIsRefusedNamingTheFileAndField) {
    struct Case {
        const char* name;
        game::SyringeType type;
    };
    for (const Case c : {Case{"SyringeDeath", game::SyringeType::Dead}, Case{"SyringeZombie", game::SyringeType::Zombie},
                         Case{"SyringeRegeneration", game::SyringeType::Regen}, Case{"SyringeAcid", game::SyringeType::Acid},
                         Case{"SyringeImmortality", game::SyringeType::Immortality}}) {
        // Spare parks it far from everything and frozen, so no limb can take it while its fields
        // are read.
        game::SyringeItem* syringe = Spare(c.name);
        EXPECT_EQ(syringe->Type(), c.type) << c.name;
        EXPECT_FALSE(syringe->IsActive());
        EXPECT_TRUE(syringe->IsRotationActive());
        EXPECT_NE(syringe->Object().Find("Liquid")->GetComponent<ka::SpriteRenderer>()->GetSprite(), nullptr) << c.name;
    }
    testsupport::ExpectRefusedAtLoad(Context(), "BadSubstance", {"_syringeType", "Laughter"});
    testsupport::ExpectRefusedAtLoad(Context(), "BadNoNeedle", {"a trigger collider for its needle"});
}

}  // namespace
