#include <cmath>
#include <vector>

#include "engine/audio/Mixer.h"
#include "support/RefusedAtLoad.h"
#include "CreaturesFixture.h"
#include "support/LiveRef.h"

namespace {

using creaturetests::CreaturesFixture;

class Hopping : public CreaturesFixture {
protected:
    struct Hop {
        float time;
        glm::vec2 kick;     // the change of velocity
        float facing;       // the horizontal scale after it
        float spin;         // the angular velocity after it, degrees per second
    };
    // Watches the creature frame by frame and notes every hop it makes from rest.
    std::vector<Hop> Watch(game::LivingItem& creature, float seconds) {
        std::vector<Hop> hops;
        ka::RigidBody& body = BodyOf(creature);
        glm::vec2 before = body.Velocity();
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            Frames(1);
            const glm::vec2 now = body.Velocity();
            if (glm::length(before) < 0.3f && glm::length(now - before) > 1.5f)
                hops.push_back({static_cast<float>(Time().GameTime()), now - before, creature.GetTransform().LocalScale().x,
                                body.AngularVelocity()});
            before = now;
        }
        return hops;
    }
};

// Left, right or straight up at random, once a second for this one; it faces the way it jumps.
TEST_F(Hopping, ItHopsByItselfAtItsPaceFacingTheWayItJumps) {
    game::LivingItem* creature = SpawnCreature("SteadyHopper", {0, 0.3f});
    const std::vector<Hop> hops = Watch(*creature, 12.5f);
    ASSERT_GE(hops.size(), 6u);
    int left = 0, right = 0;
    for (size_t i = 0; i < hops.size(); ++i) {
        const Hop& hop = hops[i];
        if (hop.kick.x > 0.3f) {
            EXPECT_GT(hop.facing, 0) << "hop " << i;
            ++right;
        } else {
            EXPECT_LT(hop.facing, 0) << "hop " << i << ": left and straight up face left";
            left += hop.kick.x < -0.3f ? 1 : 0;
        }
        EXPECT_GE(hop.kick.y, -0.2f) << "hops never push down";
        if (i > 0) {
            const float gap = hop.time - hops[i - 1].time;
            EXPECT_NEAR(gap, std::round(gap), 0.05f) << "hops come on the second";
            EXPECT_GE(gap, 0.95f);
        }
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
}

// Every push off is heard: a shipped rabbit in silence makes its hop sound within its longest pause.
TEST_F(Hopping, ARabbitsHopIsHeard) {
    SpawnCreature("Rabbit", {0, 0.3f});
    ka::Mixer& mixer = Context().Get<ka::Mixer>();
    mixer.StopAll();
    int heard = 0;
    for (int frame = 0; frame < 3 * 60 && heard == 0; ++frame) {
        Frames(1);
        heard = mixer.VoiceCount();
    }
    EXPECT_EQ(heard, 1);
}

// On its back (a tilt of 130 degrees or more either way) it twists itself counterclockwise.
TEST_F(Hopping, LyingOnItsBackItTwistsAtItsNextHop) {
    struct Case {
        float rotation;
        bool twists;
    };
    for (const Case c : {Case{180, true}, Case{140, true}, Case{-140, true}, Case{90, false}, Case{0, false}}) {
        testsupport::LiveRef<game::LivingItem> creature = SpawnCreature("SteadyHopper", {8.0f * (c.rotation / 90), 0.35f}, c.rotation);
        BodyOf(*creature).FreezeRotation = true;  // it lies as placed until the hop
        Frames(58);
        BodyOf(*creature).FreezeRotation = false;
        ka::RigidBody& body = BodyOf(*creature);
        float spin = 0;
        for (int frame = 0; frame < 12; ++frame) {
            Frames(1);
            if (std::fabs(body.AngularVelocity()) > std::fabs(spin)) spin = body.AngularVelocity();
        }
        if (c.twists) {
            EXPECT_GT(spin, 200) << c.rotation;
        } else {
            EXPECT_LT(std::fabs(spin), 100) << c.rotation;
        }
        creature->Delete();
        Frames(1);
    }
}

TEST_F(Hopping, HoldingStopsItAndLettingGoStartsItAgainUnlessItDied) {
    testsupport::LiveRef<game::LivingItem> creature = SpawnCreature("SteadyHopper", {0, 0.3f});
    Seconds(0.5f);
    Down(0, Middle(*creature));
    Frames(2);
    EXPECT_FALSE(creature->IsHopping());
    Seconds(2.5f);
    Up(0);
    Frames(2);
    EXPECT_TRUE(creature->IsHopping());
    EXPECT_FALSE(Watch(*creature, 4).empty());

    Down(0, Middle(*creature));
    Frames(2);
    for (int shot = 0; shot < 10; ++shot) creature->GetDamageFromGun(Middle(*creature), nullptr, Middle(*creature) + glm::vec2(-2, 0));
    ASSERT_TRUE(creature->IsDead());
    Up(0);
    Frames(2);
    EXPECT_FALSE(creature->IsHopping());
    Seconds(1);
    const glm::vec2 lying = At(*creature);
    Seconds(3);
    EXPECT_LT(glm::distance(At(*creature), lying), 0.05f) << "a dead creature lies still";
}

TEST_F(Hopping, AHopRangeWithItsLeastAboveItsMostIsRefusedNamingTheFileAndField) {
    struct Case {
        const char* name;
        const char* field;
    };
    for (const Case c : {Case{"BadHopPause", "_timePerJumpMax"}, Case{"BadHopForce", "_forceJumpMax"}})
        testsupport::ExpectRefusedAtLoad(Context(), c.name, {c.field, "is above the most"});
}

}  // namespace
