/*
 * Checks what bullets, fire, blasts, heavy blows and lost limbs do to a human: its health, its
 * death and the picture of each limb. Most tests call the body's damage methods directly with a
 * limb's collider, with no weapon involved, so each number depends on those calls alone. Damage to
 * a picture is measured by comparing its pixels with the limb's CachedPixels, the pristine copy.
 * The collider passed in decides which limb is meant, and a collider that belongs to no limb must
 * change neither health nor pictures.
 */
#include <vector>

#include "engine/physics/HingeJoint.h"
#include "engine/render/ParticleSystem.h"
#include "game/bodies/RagdollItem.h"
#include "WeaponsFixture.h"
#include "support/LiveRef.h"

namespace {

using game::Muscle;
using game::RagdollItem;
using weapontests::WeaponsFixture;

class RagdollDamageTest : public WeaponsFixture {
protected:
    RagdollItem* Body(glm::vec2 at = {0, 1.6f}) {
        testsupport::LiveRef<RagdollItem> body = SpawnAs<RagdollItem>("Human", at);
        Frames(2);
        return body;
    }
    static Muscle& Limb(RagdollItem& body, const char* name) {
        for (Muscle& limb : body.Muscles())
            if (limb.IsNamed(name)) return limb;
        // A misspelt name ends the test with that name as its message, since there is no limb to
        // return a reference to.
        throw std::runtime_error(name);
    }
    static glm::vec2 CentreOf(const Muscle& limb) { return limb.Body->GetTransform().Position2D(); }
    // Pixels of the limb's picture that no longer match its pristine copy.
    static int Changed(RagdollItem& body, const Muscle& limb) {
        const std::vector<ka::Color> now = body.PictureOf(limb)->GetPixels();
        int changed = 0;
        for (size_t i = 0; i < now.size(); ++i) changed += now[i] != limb.CachedPixels[i];
        return changed;
    }
    static void Shoot(RagdollItem& body, const char* limbName, int times = 1) {
        Muscle& limb = Limb(body, limbName);
        // Strikes the limb at its centre, from a point five units to its left.
        for (int i = 0; i < times; ++i) body.GetDamageFromGun(CentreOf(limb), limb.Collider.Get(), CentreOf(limb) - glm::vec2(5, 0));
    }
};

TEST_F(RagdollDamageTest, AHeadShotKillsAtOnceTenBodyShotsKillAndTheImmortalLiveOnUntilABlast) {
    RagdollItem* headShot = Body({-6, 1.6f});
    Shoot(*headShot, "Head");
    EXPECT_EQ(headShot->Hp(), 0);
    EXPECT_TRUE(headShot->IsDead());

    RagdollItem* shot = Body({0, 1.6f});
    Shoot(*shot, "Torso", 9);
    // Nine torso shots at 10 health each leave 10 of 100; the tenth, in the leg, takes the rest.
    EXPECT_EQ(shot->Hp(), 10);
    EXPECT_FALSE(shot->IsDead());
    Shoot(*shot, "TopLeg");
    EXPECT_TRUE(shot->IsDead());
    // A dead body goes limp: no muscle keeps any force.
    for (const Muscle& limb : shot->Muscles()) EXPECT_EQ(limb.Force, 0);

    RagdollItem* immortal = Body({6, 1.6f});
    immortal->SetImmortality(true);
    Shoot(*immortal, "Head", 3);
    // Three head shots at 100 each take 100 down to -200. Health may fall below zero here, because
    // immortality holds off the death and not the loss.
    EXPECT_EQ(immortal->Hp(), -200);
    EXPECT_FALSE(immortal->IsDead());
    Muscle& torso = Limb(*immortal, "Torso");
    immortal->GetDamageFromTNT(CentreOf(torso) + glm::vec2(-2, 0), torso.Collider.Get());
    EXPECT_TRUE(immortal->IsDead());
    EXPECT_EQ(immortal->Hp(), -200) << "a blast leaves health alone";
}

TEST_F(RagdollDamageTest, AFreshBodyDiesOnTheThirtyFourthFlame) {
    RagdollItem* body = Body();
    Muscle& torso = Limb(*body, "Torso");
    // At 3 health a call, 33 calls take 99 and leave 1; the next one kills.
    for (int i = 0; i < 33; ++i) body->GetDamageFromFire(CentreOf(torso), torso.Collider.Get());
    EXPECT_EQ(body->Hp(), 1);
    EXPECT_FALSE(body->IsDead());
    body->GetDamageFromFire(CentreOf(torso), torso.Collider.Get());
    EXPECT_TRUE(body->IsDead());
    EXPECT_GT(Changed(*body, torso), 0) << "burnt";
}

TEST_F(RagdollDamageTest, ABulletBleedsIntoTheStruckLimbOnlyAndAColliderOfAnotherBodyChangesNothing) {
    RagdollItem* body = Body();
    auto* blood = body->Object().Find("Blood")->GetComponent<ka::ParticleSystem>();
    Shoot(*body, "Torso");
    // A disc of radius 2 covers about 3.14 x 4, so some 12 pixels; the limits 4 and 20 leave room
    // for its ragged edge.
    EXPECT_GT(Changed(*body, Limb(*body, "Torso")), 4) << "a stain of radius 2";
    EXPECT_LT(Changed(*body, Limb(*body, "Torso")), 20);
    EXPECT_EQ(Changed(*body, Limb(*body, "Head")), 0);
    EXPECT_TRUE(blood->IsPlaying());

    weapontests::DamageProbe* stranger = Probe({5, 3});
    // Emptied and stopped, so that a playing spray further down can only come from the shot at the
    // stranger.
    blood->Clear();
    blood->Stop();
    body->GetDamageFromGun({5, 3}, stranger->GetComponent<ka::Collider>(), {0, 3});
    body->GetDamageFromTNT({5, 3}, stranger->GetComponent<ka::Collider>());
    body->GetDamageFromFire({5, 3}, stranger->GetComponent<ka::Collider>());
    body->GetForce(stranger->GetComponent<ka::Collider>(), {5, 3});
    // Only the first torso shot has cost health: 100 - 10.
    EXPECT_EQ(body->Hp(), 90);
    EXPECT_FALSE(body->IsDead());
    EXPECT_TRUE(blood->IsPlaying()) << "the spray still shows where the bullet struck";
    for (const Muscle& limb : body->Muscles()) {
        // The torso is left out because the first shot has already stained it.
        if (!limb.IsNamed("Torso")) {
            EXPECT_EQ(Changed(*body, limb), 0) << limb.Body->Object().Name();
        }
    }
}

TEST_F(RagdollDamageTest, ABlastCutsAHoleInTheNamedLimbWhereItsRayStruckEvenThroughAnotherCollider) {
    testsupport::LiveRef<RagdollItem> body = Body();
    Muscle& torso = Limb(*body, "Torso");
    // A box between the blast and the torso: the ray stops on it, outside the torso's picture.
    testsupport::LiveRef<weapontests::DamageProbe> shield = Probe(CentreOf(torso) + glm::vec2(-1.2f, 0));
    Frames(1);
    // Death follows from the collider named in the call, while the hole goes where the ray stops.
    // Here that is on the box, so the body dies with its torso picture whole.
    body->GetDamageFromTNT(CentreOf(torso) + glm::vec2(-3, 0), torso.Collider.Get());
    EXPECT_TRUE(body->IsDead());
    EXPECT_EQ(Changed(*body, torso), 0) << "the ray met the box, beyond the torso's picture";
    shield->Object().Destroy();
    Frames(1);

    RagdollItem* open = Body({5, 1.6f});
    Muscle& chest = Limb(*open, "Torso");
    open->GetDamageFromTNT(CentreOf(chest) + glm::vec2(-3, 0), chest.Collider.Get());
    int holes = 0;
    for (const ka::Color& c : open->PictureOf(chest)->GetPixels()) holes += c.a == 0;
    // The pristine picture has transparent pixels of its own, so only an increase over their
    // number shows a hole.
    int before = 0;
    for (const ka::Color& c : chest.CachedPixels) before += c.a == 0;
    EXPECT_GT(holes, before) << "a hole cut where the ray met the torso's edge";
}

TEST_F(RagdollDamageTest, ALostLimbLeavesAStumpOnItselfAndOnItsParent) {
    testsupport::LiveRef<RagdollItem> body = Body();
    Muscle& arm = Limb(*body, "LowArm");
    Muscle& upper = Limb(*body, "TopArm");
    // The joint is destroyed directly, with no damage dealt; the body has two frames to notice
    // that the arm has come off.
    arm.Hinge->Destroy();
    Frames(2);
    EXPECT_TRUE(arm.IsTurnOff);
    EXPECT_GT(Changed(*body, arm), 0);
    EXPECT_GT(Changed(*body, upper), 0);
    EXPECT_EQ(Changed(*body, Limb(*body, "Head")), 0);
}

TEST_F(RagdollDamageTest, AHeavyCrateFlungAtALimbBruisesIt) {
    testsupport::LiveRef<RagdollItem> body = Body();
    Muscle& torso = Limb(*body, "Torso");
    auto* crate = Spawn("Crate", CentreOf(torso) + glm::vec2(-2.5f, 0))->GetComponent<ka::RigidBody>();
    // Without gravity the crate flies level at the torso. At 12 units a second it covers the 2.5
    // units in about 13 frames, within the 20 that are run.
    crate->GravityScale = 0;
    crate->SetVelocity({12, 0});
    Frames(20);
    int bruised = 0;
    // Summed over the whole body, since the crate may strike a limb next to the torso.
    for (const Muscle& limb : body->Muscles()) bruised += Changed(*body, limb);
    EXPECT_GT(bruised, 0);
}

}  // namespace
