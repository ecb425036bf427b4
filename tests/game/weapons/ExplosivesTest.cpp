/*
 * Sets off TNT, C4 and mines in a running physics world and checks when they blast, what the blast
 * does and what cancels it. A charge is spawned and left to settle, a probe beside it records the
 * blasts that reach it, and the test then steps time to just before and just after the expected
 * moment. A blasted charge is recognised by having left the world, because its object can outlive
 * the blast by about a second. The time scale is shared by whatever runs in the game, so it is
 * restored after a test.
 */
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/core/scene/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/TextLabel.h"
#include "game/core/EventBus.h"
#include "game/weapons/C4Item.h"
#include "game/weapons/MineItem.h"
#include "game/weapons/TNTItem.h"
#include "WeaponsFixture.h"
#include "support/LiveRef.h"

namespace {

using game::C4Item;
using game::MineItem;
using game::TNTItem;
using weapontests::DamageProbe;
using weapontests::WeaponsFixture;

class ExplosivesTest : public WeaponsFixture {
protected:
    void TearDown() override {
        // The slow-motion test ends at half speed, so normal speed is put back while the runtime
        // still exists.
        Time().SetTimeScale(1);
        WeaponsFixture::TearDown();
    }
    // A charge resting on the ground with a floating probe beside it, within its blast.
    template <class T>
    T* Charge(const std::string& name, float x = 0) {
        // Spawned slightly above the ground, then given half a second to fall and come to rest.
        // Objects that already exist live through that half second too.
        testsupport::LiveRef<T> charge = SpawnAs<T>(name, {x, 0.4f});
        Frames(30);
        return charge;
    }
    // Tells a blast from a deletion: the blasted object still exists for a while and can be asked,
    // so callers need a charge that is still alive.
    static bool Blasted(const TNTItem& t) { return OutOfTheWorld(t); }
};

TEST_F(ExplosivesTest, TNTBlastsAfterItsDelayPushesAndWoundsThenGoesASecondLater) {
    testsupport::LiveRef<TNTItem> tnt = Charge<TNTItem>("TNT");
    testsupport::LiveRef<DamageProbe> probe = Probe({2, 0.6f});
    ka::SceneObject* fuse = tnt->Object().Find("Fuse");
    // Counted before the fuse is lit, so the later comparison with one voice more is about this
    // charge alone.
    const int voices = Context().Get<ka::Mixer>().VoiceCount();

    tnt->Activate();
    EXPECT_FALSE(fuse->ActiveSelf()) << "the fuse is hidden as it is lit";
    // The checks at 2.9 s and 3.1 s enclose a delay of three seconds without depending on the
    // exact frame.
    Seconds(2.9f);
    EXPECT_TRUE(probe->tnt.empty());
    EXPECT_FALSE(Blasted(*tnt));
    Seconds(0.2f);
    EXPECT_TRUE(Blasted(*tnt));
    ASSERT_EQ(probe->tnt.size(), 1u);
    // The probe stands to the right of the charge, so a push away from the blast is a positive x
    // momentum.
    EXPECT_GT(Momentum(*probe).x, 1);
    EXPECT_EQ(Context().Get<ka::Mixer>().VoiceCount(), voices + 1) << "the blast is heard";
    EXPECT_EQ(announced, std::vector<std::string>{"TNT"}) << "let go of at the blast";

    // This is 3.9 s after lighting and the charge is still there. At 4.2 s it is gone, so it is
    // removed about one second after the blast.
    Seconds(0.8f);
    ASSERT_NE(Context().Find("TNT"), nullptr);
    Seconds(0.3f);
    EXPECT_EQ(Context().Find("TNT"), nullptr);
    // The same name is announced again at the removal, so a listener has to cope with hearing of
    // one charge twice.
    EXPECT_EQ(announced, (std::vector<std::string>{"TNT", "TNT"}));
    EXPECT_EQ(probe->tnt.size(), 1u);
}

TEST_F(ExplosivesTest, LightingTwiceKeepsTheFirstCountdown) {
    testsupport::LiveRef<TNTItem> tnt = Charge<TNTItem>("TNT");
    tnt->Activate();
    Seconds(1);
    tnt->Activate();
    // A hit from a gun is another way to light the charge, and it must not restart the count
    // either. The check comes 3.1 s after the first lighting; a count restarted at 1 s would run
    // until 4 s.
    tnt->GetDamageFromGun({0, 0}, nullptr, {0, 0});
    Seconds(2.1f);
    EXPECT_TRUE(Blasted(*tnt));
}

TEST_F(ExplosivesTest, ABlastLightsTheChargesThatTakeFireFromBlastsAndOnlyPushesTheOthers) {
    testsupport::LiveRef<TNTItem> first = Charge<TNTItem>("TNT", -1);
    // This charge and the quiet one are both two units from the first, on opposite sides, so
    // distance cannot explain why only one of them catches fire.
    testsupport::LiveRef<TNTItem> second = SpawnAs<TNTItem>("TNT", {1, 0.4f});
    testsupport::LiveRef<TNTItem> quiet = SpawnAs<TNTItem>("QuietTNT", {-3, 0.4f});
    Frames(30);
    first->Activate();
    Seconds(3.1f);
    ASSERT_TRUE(Blasted(*first));
    EXPECT_TRUE(second->IsLit());
    EXPECT_FALSE(quiet->IsLit());
    EXPECT_GT(glm::length(BodyOf(*quiet).Velocity()), 1) << "pushed all the same";
    // The second charge was lit by the blast at about 3 s and is due at about 6 s. The checks fall
    // at 5.9 s and 6.2 s.
    Seconds(2.8f);
    EXPECT_FALSE(Blasted(*second));
    Seconds(0.3f);
    EXPECT_TRUE(Blasted(*second)) << "its own delay after the blast that lit it";
    Seconds(3);
    EXPECT_FALSE(quiet->IsLit());
}

TEST_F(ExplosivesTest, AChargeDeletedOrDestroyedDuringItsCountdownNeverBlasts) {
    // The two charges lie twelve units apart with a probe above each, so a blast from either one
    // would show at its own probe.
    testsupport::LiveRef<TNTItem> deleted = Charge<TNTItem>("TNT", -6);
    testsupport::LiveRef<C4Item> destroyed = SpawnAs<C4Item>("C4", {6, 0.4f});
    testsupport::LiveRef<DamageProbe> left = Probe({-6, 2.5f});
    testsupport::LiveRef<DamageProbe> right = Probe({6, 2.5f});
    Frames(30);
    deleted->Activate();
    destroyed->Activate();
    // The last frame of the countdown: gone at its end, and the wait ending in it must not blast.
    Seconds(3.0f - 1 / 60.0f);
    // Covers two ways of going: the item's own Delete() and the destruction of its object from
    // outside. Either must take the pending countdown with it.
    deleted->Delete();
    destroyed->Object().Destroy();
    Seconds(2);
    EXPECT_TRUE(left->tnt.empty());
    EXPECT_TRUE(right->tnt.empty());
    EXPECT_EQ(Context().Find("TNT"), nullptr);
    EXPECT_EQ(Context().Find("C4"), nullptr);
}

TEST_F(ExplosivesTest, CountdownsRunInGameTimeOnWhileThePhysicsIsPausedAndStretchInSlowMotion) {
    testsupport::LiveRef<TNTItem> paused = Charge<TNTItem>("TNT", -6);
    paused->Activate();
    // Stops the physics but leaves game time running, and the countdown follows game time.
    Pause();
    Seconds(3.1f);
    EXPECT_TRUE(Blasted(*paused));

    // The physics must run again before the next charge is spawned, or it could not fall and
    // settle.
    runtime->Physics().SetMode(ka::SimulationMode::FixedUpdate);
    testsupport::LiveRef<TNTItem> slow = Charge<TNTItem>("TNT", 6);
    // Set after the charge has settled, so only the countdown is stretched. Three seconds of game
    // time now take six real ones: 5.8 s gives 2.9 and 6.2 s gives 3.1.
    Time().SetTimeScale(0.5f);
    slow->Activate();
    Seconds(5.8f);
    EXPECT_FALSE(Blasted(*slow));
    Seconds(0.4f);
    EXPECT_TRUE(Blasted(*slow));
}

TEST_F(ExplosivesTest, C4CountsDownOnItsLabelSecondBySecondThenBlasts) {
    C4Item* c4 = Charge<C4Item>("C4");
    testsupport::LiveRef<ka::TextLabel> label = c4->Object().Find("Screen")->GetComponent<ka::TextLabel>();
    testsupport::LiveRef<DamageProbe> probe = Probe({2, 0.6f});
    EXPECT_FALSE(label->Object().ActiveSelf());

    const double start = Time().GameTime();
    c4->Activate();
    std::vector<std::string> shown;
    // The limit of 250 frames, a little over four seconds, ends the loop if the charge fails to
    // blast.
    for (int frame = 0; frame < 4 * 60 + 10 && !Blasted(*c4); ++frame) {
        // Records a text only when it differs from the last one, so a number shown for sixty
        // frames is listed once. Reading before stepping catches the first number as soon as it
        // appears.
        if (label->Object().ActiveSelf() && (shown.empty() || shown.back() != label->Text)) shown.push_back(label->Text);
        Frames(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"03", "02", "01"}));
    EXPECT_NEAR(Time().GameTime() - start, 3, 0.05) << "blasts three seconds after it was set";
    EXPECT_FALSE(label->Object().ActiveSelf());
    EXPECT_EQ(probe->tnt.size(), 1u);
    Seconds(1.1f);
    EXPECT_EQ(Context().Find("C4"), nullptr);
}

TEST_F(ExplosivesTest, C4WithNoCountBlastsInTheStepItIsSet) {
    C4Item* c4 = Charge<C4Item>("C4Now");
    DamageProbe* probe = Probe({2, 0.6f});
    c4->Activate();
    // No frame runs between setting the charge and this check, so the blast and its effect on the
    // probe must happen inside Activate() itself.
    EXPECT_TRUE(Blasted(*c4));
    EXPECT_EQ(probe->tnt.size(), 1u);
    EXPECT_FALSE(c4->Object().Find("Screen")->ActiveSelf());
}

TEST_F(ExplosivesTest, C4SetOffByABulletBlastsSilentlyWithoutItsCount) {
    testsupport::LiveRef<C4Item> c4 = Charge<C4Item>("ShootableC4");
    c4->GetDamageFromGun({0, 0.4f}, c4->GetComponent<ka::Collider>(), {-3, 0.4f});
    bool labelShown = false;
    for (int frame = 0; frame < 3 * 60 + 10 && !Blasted(*c4); ++frame) {
        // Once true this stays true, so a label visible at the start of even a single frame of the
        // wait fails the test.
        labelShown = labelShown || c4->Object().Find("Screen")->ActiveSelf();
        Frames(1);
    }
    EXPECT_TRUE(Blasted(*c4));
    EXPECT_FALSE(labelShown);
}

TEST_F(ExplosivesTest, FlippingC4MirrorsTheChargeButKeepsItsDigitsReadable) {
    C4Item* c4 = Charge<C4Item>("C4");
    c4->Flip();
    EXPECT_LT(c4->GetTransform().LocalScale().x, 0);
    const ka::Transform& label = c4->Object().Find("Screen")->GetTransform();
    // For an upright charge this matrix entry has the sign of the two x scales multiplied: -1 for
    // the charge times -1 for the label is positive. After the second flip both are positive
    // again.
    EXPECT_GT(label.LocalToWorld()[0][0], 0) << "the label's own mirror undoes the charge's";
    c4->Flip();
    EXPECT_GT(label.LocalToWorld()[0][0], 0);
}

TEST_F(ExplosivesTest, AMineIsSetOffByTheFirstThingIntoItsRegionAndLaterOnesChangeNothing) {
    testsupport::LiveRef<MineItem> mine = Charge<MineItem>("SlowMine");
    EXPECT_FALSE(mine->IsLit()) << "lying on the ground does not set it off";
    ka::SceneObject* light = mine->Object().Find("Light");
    Spawn("Crate", {0, 1.2f});
    // A third of a second lets the crate drop into the mine's region and start the two-second
    // count.
    Frames(20);
    ASSERT_TRUE(mine->IsLit());
    EXPECT_FALSE(light->ActiveSelf());
    Seconds(1);
    Spawn("Crate", {0.3f, 2.5f});
    Frames(30);
    // About 1.83 s have passed since the first crate was spawned: 0.33, 1 and 0.5.
    EXPECT_FALSE(Blasted(*mine));
    // Brings the total to about 2.43 s, past the end of a count begun by the first crate. One
    // restarted by the second crate could not end before 3.33 s.
    Seconds(1.1f - 0.5f);
    EXPECT_TRUE(Blasted(*mine)) << "two seconds after the first crate, not the second";
}

TEST_F(ExplosivesTest, ABlastShakesTheCameraAFewPixelsAndPutsItBackWhereItWas) {
    Context().Get<ka::CameraShakeSettings>().allowed = true;
    ka::Camera* camera = ka::Camera::Main(Context());
    // Taken before the blast, as both the size of the shake and the return to rest are measured
    // from it.
    const glm::vec3 rest = camera->GetTransform().Position();
    C4Item* c4 = Charge<C4Item>("C4Now");
    c4->Activate();
    float most = 0;
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        const glm::vec2 moved(camera->GetTransform().Position() - rest);
        // Turns the distance from world units into screen pixels and keeps the largest, since a
        // single frame may catch the shake near its middle.
        most = std::max(most, glm::length(moved) * camera->PixelsPerUnit());
    }
    EXPECT_GT(most, 2);
    // The bound is 7 pixels, with a hundredth added for rounding.
    EXPECT_LE(most, 1.4f * 5 + 0.01f) << "the C4's shake is 1.4 times the camera's five pixels";
    // After 40 frames, about 0.67 s, the shake must be over and have left no lasting offset.
    EXPECT_LT(glm::length(camera->GetTransform().Position() - rest), 1e-5f);
}

}  // namespace
