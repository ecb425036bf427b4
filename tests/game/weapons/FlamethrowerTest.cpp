/*
 * Checks how a flamethrower starts, ticks and stops, what its ray burns, and what the player sees
 * and hears meanwhile. Most tests hold the weapon frozen so that its nozzle line is known, place
 * probes on that line, switch the fire with Activate or the touch calls, and count the fire hits
 * that the probes record. Activate is a toggle, so the number of calls made so far decides whether
 * the next one lights or puts out the flame. The last two tests cover the weapon in a holder's
 * hands and its effect on a human's health and picture.
 */
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/scene/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "game/bodies/RagdollItem.h"
#include "game/weapons/FlamethrowerItem.h"
#include "game/weapons/TNTItem.h"
#include "WeaponsFixture.h"
#include "support/LiveRef.h"

namespace {

using game::FlamethrowerItem;
using weapontests::DamageProbe;
using weapontests::WeaponsFixture;

constexpr float nozzleHeight = 3.125f;  // the nozzle of a flamethrower held frozen at (0, 3)

class FlamethrowerTest : public WeaponsFixture {
protected:
    // The angle turns the aim: 0 points along +x, 90 straight up.
    FlamethrowerItem* Flamethrower(float angle = 0) {
        testsupport::LiveRef<FlamethrowerItem> flamer = SpawnAs<FlamethrowerItem>("Flamethrower", {0, 3}, angle);
        flamer->Freeze();
        Frames(1);
        return flamer;
    }
    static ka::ParticleSystem& Flame(FlamethrowerItem& f) { return *f.Object().Find("Nozzle/Flame")->GetComponent<ka::ParticleSystem>(); }
};

TEST_F(FlamethrowerTest, ActivatingTogglesTheFireWhichBurnsTwiceEveryTickOnItsOwn) {
    testsupport::LiveRef<FlamethrowerItem> flamer = Flamethrower();
    testsupport::LiveRef<DamageProbe> probe = Probe({5, nozzleHeight});
    Frames(1);
    flamer->Activate();
    EXPECT_TRUE(flamer->IsFiring());
    ASSERT_EQ(probe->fire.size(), 2u) << "the first tick at once, two calls";
    // The probe's centre is at x = 5, so a hit at 4.5 lies on its near face, half a unit closer to
    // the nozzle.
    EXPECT_NEAR(probe->fire[0].point.x, 4.5f, 1e-3f);
    EXPECT_EQ(probe->fire[0].collider, probe->GetComponent<ka::Collider>());
    ka::AudioSource& roar = *flamer->GetComponent<ka::AudioSource>();
    EXPECT_TRUE(roar.IsPlaying());
    EXPECT_EQ(roar.Clip, "flame");
    // A tick every 0.1 s: 1 s later ten more, give or take one.
    Seconds(1);
    // One tick at the start and ten in the second make 11, at two calls each 22; the tolerance of
    // 2 is a single tick.
    EXPECT_NEAR(static_cast<int>(probe->fire.size()), 22, 2);
    // The two calls of a tick come together, so an odd count would mean a tick was cut in half.
    EXPECT_EQ(probe->fire.size() % 2, 0u);

    flamer->Activate();
    EXPECT_FALSE(flamer->IsFiring());
    EXPECT_FALSE(Flame(*flamer).IsPlaying());
    EXPECT_FALSE(roar.IsPlaying());
    const size_t stopped = probe->fire.size();
    Seconds(0.5f);
    EXPECT_EQ(probe->fire.size(), stopped);
    flamer->Activate();
    EXPECT_TRUE(flamer->IsFiring()) << "a third time on again";
    // Relighting does not wait for the next tenth of a second: a fresh pair of hits lands within
    // the call.
    EXPECT_EQ(probe->fire.size(), stopped + 2);
}

TEST_F(FlamethrowerTest, GrabbingAndLettingGoEndsFireThatTheCommandStarted) {
    testsupport::LiveRef<FlamethrowerItem> flamer = Flamethrower();
    Probe({5, nozzleHeight});
    Frames(1);
    flamer->Activate();
    flamer->StartDoubleTouch({3, 3, 0});  // already burning: nothing new starts
    EXPECT_TRUE(flamer->IsFiring());
    // Either touch ending puts the fire out, whether Activate or a second finger started it; the
    // second half of the test takes the other pair.
    flamer->EndFirstouch();
    EXPECT_FALSE(flamer->IsFiring());
    EXPECT_FALSE(Flame(*flamer).IsPlaying());
    flamer->StartDoubleTouch({3, 3, 0});
    EXPECT_TRUE(flamer->IsFiring());
    flamer->EndDoubleTouch();
    EXPECT_FALSE(flamer->IsFiring());
}

TEST_F(FlamethrowerTest, TheFlameShowsOnceTheRayMeetsSomethingAndStaysWhenTheAimMovesOff) {
    testsupport::LiveRef<FlamethrowerItem> flamer = Flamethrower(90);
    testsupport::LiveRef<DamageProbe> probe = Probe({5, nozzleHeight});
    Frames(1);
    flamer->Activate();
    Seconds(0.3f);
    EXPECT_FALSE(Flame(*flamer).IsPlaying()) << "empty sky";
    // The aim swings onto the probe while the fire is on, so the flame has to appear from a later
    // tick; 0.2 s leaves room for at least one.
    flamer->GetTransform().SetAngle(0);
    Seconds(0.2f);
    EXPECT_TRUE(Flame(*flamer).IsPlaying());
    EXPECT_FALSE(probe->fire.empty());
    flamer->GetTransform().SetAngle(90);
    Seconds(0.3f);
    EXPECT_TRUE(Flame(*flamer).IsPlaying()) << "on until the fire stops";
}

TEST_F(FlamethrowerTest, WhatIsFirstOnTheAimLineBurnsHoweverFarButWallsAndChargesDoNot) {
    testsupport::LiveRef<FlamethrowerItem> flamer = Flamethrower();
    flamer->Flip();
    EXPECT_FLOAT_EQ(Flame(*flamer).GetTransform().LocalAngle(), 180);
    testsupport::LiveRef<DamageProbe> far = Probe({-40, nozzleHeight});
    // On the same line as the nearer probe but five units further, to show that the ray ends at
    // the first thing it meets.
    testsupport::LiveRef<DamageProbe> behind = Probe({-45, nozzleHeight});
    Frames(1);
    flamer->Activate();
    EXPECT_EQ(far->fire.size(), 2u) << "mirrored: to the left, forty units off";
    EXPECT_TRUE(behind->fire.empty());
    flamer->Activate();

    // A collider on layer 9 counts as a wall: it stops the ray and shows the flame, but gets no
    // damage.
    far->Object().SetLayer(9);
    Frames(1);
    flamer->Activate();
    EXPECT_TRUE(Flame(*flamer).IsPlaying()) << "a wall shows the flame";
    EXPECT_EQ(far->fire.size(), 2u) << "and is not burned";
    EXPECT_TRUE(behind->fire.empty());
    flamer->Activate();

    far->Delete();
    testsupport::LiveRef<game::TNTItem> tnt = SpawnAs<game::TNTItem>("TNT", {-3, nozzleHeight});
    // Without gravity the charge stays on the nozzle line for the whole half second of fire.
    BodyOf(*tnt).GravityScale = 0;
    Frames(1);
    flamer->Activate();
    Seconds(0.5f);
    EXPECT_FALSE(tnt->IsLit()) << "explosives ignore fire";
}

TEST_F(FlamethrowerTest, TakenUpWhileStillTumblingItStaysWhereTheHandPutsIt) {
    testsupport::LiveRef<FlamethrowerItem> flamer = SpawnAs<FlamethrowerItem>("Flamethrower", {0, 3});
    weapontests::Hands hands(Context(), {{-1, 3}});
    Frames(1);
    // Left alone, a speed of 3 along x would carry it 1.5 units in the half second below, so Claim
    // has to end the motion it finds.
    BodyOf(*flamer).SetVelocity({3, 1});
    BodyOf(*flamer).SetAngularVelocity(90);
    flamer->Claim(hands.muscles, *hands.holder);
    // Read after Claim, so that a move made by Claim itself does not count as drift.
    const glm::vec2 at = flamer->GetTransform().Position2D();
    const float angle = flamer->GetTransform().Angle();
    Seconds(0.5f);
    EXPECT_NEAR(glm::distance(flamer->GetTransform().Position2D(), at), 0, 1e-3f);
    EXPECT_NEAR(flamer->GetTransform().Angle(), angle, 1e-2f);
}

TEST_F(FlamethrowerTest, AHumanInTheFlameIsScorchedAndLosesSixHealthATick) {
    testsupport::LiveRef<game::RagdollItem> human = SpawnAs<game::RagdollItem>("Human", {4, 1.6f});
    Seconds(1);
    testsupport::LiveRef<FlamethrowerItem> flamer = SpawnAs<FlamethrowerItem>("Flamethrower", {0, 1.1f});
    flamer->Freeze();
    Frames(1);
    const int before = human->Hp();
    flamer->Activate();
    // One tick is two calls of 3 health each.
    EXPECT_EQ(human->Hp(), before - 6);
    // Ticks fall at 0, 0.1 and 0.2 s, which makes 3 x 6 = 18. The Activate that follows switches
    // the fire off and adds no tick.
    Seconds(0.25f);
    flamer->Activate();
    EXPECT_EQ(human->Hp(), before - 18) << "three ticks";
    for (const game::Muscle& limb : human->Muscles()) {
        if (!limb.IsNamed("Torso")) continue;
        const std::vector<ka::Color> now = human->PictureOf(limb)->GetPixels();
        EXPECT_NE(now, limb.CachedPixels) << "the burn shows on the torso";
    }
}

}  // namespace
