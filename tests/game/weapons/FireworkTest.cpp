/*
 * Runs fireworks through a simulated scene, from lighting to burst to removal, and also checks
 * that the thrust depends on simulated time alone. Each test spawns its firework through the
 * fixture, lights it with Activate, advances the clock with Frames or Seconds and then reads
 * positions, velocities, particle counts or the list of announcements. A burst is recognised by
 * OutOfTheWorld turning true; the object itself lives on for about a second after that, so the two
 * moments are checked separately.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/scene/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/EventBus.h"
#include "game/weapons/FireworkItem.h"
#include "WeaponsFixture.h"
#include "support/LiveRef.h"

namespace {

using game::FireworkItem;
using weapontests::DamageProbe;
using weapontests::WeaponsFixture;

class FireworkTest : public WeaponsFixture {
protected:
    // Standing on the ground (or lying, turned by the angle), settled.
    FireworkItem* Firework(float angle = 0, float x = 0) {
        testsupport::LiveRef<FireworkItem> firework = SpawnAs<FireworkItem>("Firework", {x, angle == 0 ? 0.45f : 0.2f}, angle);
        Frames(30);
        return firework;
    }
    // Compares addresses and never follows the pointer, so it can be asked about a firework that
    // is already gone.
    bool Exists(const FireworkItem* f) const {
        const auto all = Context().FindComponents<FireworkItem>();
        return std::find(all.begin(), all.end(), f) != all.end();
    }
};

TEST_F(FireworkTest, LitOnceItClimbsBurstsInColoursAfterItsTimeAndIsGoneASecondLater) {
    testsupport::LiveRef<FireworkItem> firework = Firework();
    const float ground = firework->GetTransform().Position2D().y;
    firework->Activate();
    Seconds(1);
    firework->Activate();  // already lit: no second flight, no later burst
    EXPECT_GT(firework->GetTransform().Position2D().y, ground + 1);
    // Brackets the moment of the burst: 1 + 0.95 s after lighting it must not have happened, and
    // 0.1 s later, at 2.05 s, it must have.
    Seconds(0.95f);
    EXPECT_FALSE(OutOfTheWorld(*firework));
    Seconds(0.1f);
    ASSERT_TRUE(OutOfTheWorld(*firework)) << "two seconds after lighting";
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], "Firework");
    int colours = 0;
    // Each colour adds 0 or 1, so a total of 4 means that all four emitters have live particles
    // now.
    for (const char* colour : {"Burst/Red", "Burst/Green", "Burst/Blue", "Burst/Gold"})
        colours += firework->Object().Find(colour)->GetComponent<ka::ParticleSystem>()->ParticleCount() > 0;
    EXPECT_EQ(colours, 4);
    // The same bracket for the removal: still there 2.95 s after lighting, gone at 3.15 s.
    Seconds(0.9f);
    EXPECT_TRUE(Exists(firework));
    Seconds(0.2f);
    EXPECT_FALSE(Exists(firework.Get()));
    EXPECT_EQ(announced.size(), 2u) << "deleted as any item is";
}

TEST_F(FireworkTest, LitLyingDownItPushesItselfAlongTheGround) {
    // Turned by -90 degrees, the firework's own up direction points along +x, so its thrust
    // becomes a push to the right.
    testsupport::LiveRef<FireworkItem> firework = Firework(-90);
    const glm::vec2 start = firework->GetTransform().Position2D();
    firework->Activate();
    Seconds(1);
    const glm::vec2 now = firework->GetTransform().Position2D();
    EXPECT_GT(now.x, start.x + 1);
    EXPECT_LT(now.y, 0.5f);
}

TEST_F(FireworkTest, ItsBurstLeavesBodiesAroundItUnmovedAndUnharmed) {
    testsupport::LiveRef<FireworkItem> firework = SpawnAs<FireworkItem>("Firework", {0, 4});
    // Held in place, so that the burst happens at (0, 4), with all three probes at most 1.2 units
    // away.
    firework->Freeze();
    std::vector<DamageProbe*> probes{Probe({1, 4}), Probe({-1, 4.5f}), Probe({0, 5.2f})};
    Frames(1);
    firework->Activate();
    Seconds(2.2f);
    ASSERT_TRUE(OutOfTheWorld(*firework));
    Frames(2);
    for (DamageProbe* p : probes) {
        EXPECT_EQ(BodyOf(*p).Velocity(), glm::vec2(0));
        EXPECT_TRUE(p->tnt.empty() && p->gun.empty() && p->fire.empty());
    }
}

// The thrust is a push per second of simulated time: the frame rate does not change the climb.
TEST_F(FireworkTest, ItClimbsAlikeAtThirtySixtyAndOneHundredTwentyFramesASecond) {
    std::vector<float> speeds;
    float x = -6;
    for (int fps : {30, 60, 120}) {
        // Back to sixty frames before each spawn, because Firework settles for 30 frames and that
        // has to be the same half second in each round.
        runtime->Loop().SetFixedFrameTime(1.0f / 60);
        testsupport::LiveRef<FireworkItem> firework = Firework(0, x += 4);
        runtime->Loop().SetFixedFrameTime(1.0f / static_cast<float>(fps));
        firework->Activate();
        // As many frames as the rate has in a second, so each round simulates exactly one second
        // of thrust.
        Frames(fps);
        speeds.push_back(BodyOf(*firework).Velocity().y);
    }
    // (4 N / 0.33 kg - 9.81) x 1 s, within a step's worth.
    for (size_t i = 0; i < speeds.size(); ++i) EXPECT_NEAR(speeds[i], 2.31f, 0.1f) << "at " << 30 * (1 << i) << " fps";
}

TEST_F(FireworkTest, WhileThePhysicsIsPausedNoThrustPilesUpForTheResume) {
    testsupport::LiveRef<FireworkItem> firework = Firework();
    firework->Activate();
    Seconds(0.5f);
    const float speed = BodyOf(*firework).Velocity().y;
    Pause();
    Seconds(0.5f);
    // Exact equality is meant: with no step run, nothing may touch the velocity.
    EXPECT_EQ(BodyOf(*firework).Velocity().y, speed);
    // Had the thrust of the paused half second piled up, 4 N on 0.33 kg would now add about 6 m/s
    // at once.
    runtime->Physics().SetMode(ka::SimulationMode::FixedUpdate);
    Frames(1);
    // One frame of sixtieth of a second: at most one step of 2.31 m/s per second.
    EXPECT_NEAR(BodyOf(*firework).Velocity().y, speed, 0.1f);
}

}  // namespace
