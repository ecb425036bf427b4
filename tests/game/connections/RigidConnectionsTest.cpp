// Spring, rod and weld: one joint each between the two touched points. A spring rests at the
// length it was made with and works about it, a rod keeps its length against push and pull, a weld
// holds two items as one and is welded afresh where they are whenever the simulation resumes.
#include <algorithm>
#include <cmath>

#include "engine/physics/SpringJoint.h"
#include "game/items/ICommand.h"
#include "game/machines/PropellerMechanismItem.h"
#include "game/connections/ConnectionsFixture.h"
#include "support/LiveRef.h"

namespace {

class RigidConnections : public testsupport::ConnectionsFixture {
protected:
    // Connect is told no material, so the button press that picks it has to come first. The result
    // can be null, which is why the tests assert on it before using it.
    game::Merge* Make(const std::string& material, glm::vec2 from, glm::vec2 to) {
        Press(material);
        return Connect(from, to);
    }
    void Pause() { TapElement("Top/Pause"); }
    void Play() { TapElement("Top/Play"); }
    // Only x and y count: the ends are cut down to two dimensions before measuring, so a
    // difference in depth adds nothing.
    static float Gap(game::Merge* merge) {
        return glm::distance(glm::vec2(merge->StartPosition()), glm::vec2(merge->EndPosition()));
    }
    // Where `other` is, and how it is turned, as seen from `base`.
    static glm::vec3 Relative(ka::SceneObject* base, ka::SceneObject* other) {
        // Seen in the frame of `base`, movement and turning that both objects share cancel out,
        // and what remains is how far the joint let them slip. The angle is a plain difference
        // that may pass 360, so callers wrap it with std::remainder.
        const glm::vec3 local = base->GetTransform().InverseTransformPoint(other->GetTransform().Position());
        return {local.x, local.y, other->GetTransform().Angle() - base->GetTransform().Angle()};
    }
};

TEST_F(RigidConnections, ASpringRestsAtItsMadeLengthAndBouncesAboutItUntilItSettles) {
    Frozen("Plank", {0, 5.8f});
    testsupport::LiveRef<ka::SceneObject> crate = Spawn("Crate", {0, 2.5f});
    // Paused before connecting, so the crate cannot fall first and the made length is exactly 5.8
    // - 2.8 = 3.
    Pause();
    game::Merge* spring = Make("Spring", {0, 5.8f}, {0, 2.8f});
    ASSERT_NE(spring, nullptr);
    auto* joint = dynamic_cast<ka::SpringJoint*>(spring->MergeJoint());
    ASSERT_NE(joint, nullptr);
    EXPECT_NEAR(joint->Distance, 3, 1e-3f) << "made 3 apart, it rests at 3";
    Play();
    Body(crate)->SetVelocity({0, -3});  // pulled down and let go
    std::vector<float> gaps;
    for (int frame = 0; frame < 12 * 60; ++frame) {
        Frames(1);
        gaps.push_back(Gap(spring));
    }
    // Crossings of its mean over the first three seconds: it bounces.
    const auto first = gaps.begin(), third = gaps.begin() + 3 * 60;
    // The midpoint between the extremes, not an average of the samples. The crate's weight moves
    // the middle of the bounce below the rest length, so 3 itself would not do as the centre line.
    const float mean = (*std::max_element(first, third) + *std::min_element(first, third)) / 2;
    int crossings = 0;
    // Two neighbouring samples on opposite sides of the mean give a negative product, which adds
    // one. The loop starts at the second sample because each step looks back at the one before.
    // Six crossings make about three full swings.
    for (auto it = first + 1; it != third; ++it) crossings += (*(it - 1) - mean) * (*it - mean) < 0;
    EXPECT_GE(crossings, 6);
    EXPECT_GT(*std::max_element(first, third) - *std::min_element(first, third), 0.3f);
    // The last 60 samples are the final second of the twelve.
    const auto last = gaps.end() - 60;
    EXPECT_LT(*std::max_element(last, gaps.end()) - *std::min_element(last, gaps.end()), 0.02f) << "settled";
    EXPECT_GT(gaps.back(), 3.0f) << "a hanging weight stretches it";
    EXPECT_NE(crate, nullptr);
}

TEST_F(RigidConnections, ARodKeepsItsLengthWithinOnePercentWhileThrown) {
    testsupport::LiveRef<ka::SceneObject> a = Spawn("Crate", {-1.5f, 3});
    testsupport::LiveRef<ka::SceneObject> b = Spawn("Crate", {1.5f, 3.5f});
    Pause();
    // Both points lie off the crates' centres, so spinning a crate also swings its end of the rod
    // and loads the joint from changing directions. The made length is sqrt(2.5² + 0.2²), about
    // 2.51, so one percent is about 0.025.
    game::Merge* rod = Make("Rod", {-1.3f, 3.2f}, {1.2f, 3.4f});
    ASSERT_NE(rod, nullptr);
    const float length = Gap(rod);
    Play();
    Body(a)->SetVelocity({6, 8});
    Body(b)->SetAngularVelocity(400);
    float worst = 0;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        Frames(1);
        // The largest relative error over all 300 frames is kept, so a stretch lasting a single
        // frame still fails the test.
        worst = std::max(worst, std::abs(Gap(rod) - length) / length);
    }
    EXPECT_LT(worst, 0.01f);
}

TEST_F(RigidConnections, ARodHoldsOffAPushThatARopeGivesWayTo) {
    for (const char* material : {"Rod", "Rope"}) {
        SCOPED_TRACE(material);
        testsupport::LiveRef<ka::SceneObject> post = Frozen("Crate", {-2, 4});
        testsupport::LiveRef<ka::SceneObject> crate = Spawn("Crate", {1, 4});
        Pause();
        game::Merge* merge = Make(material, {-2, 4}, {1, 4});
        ASSERT_NE(merge, nullptr);
        Play();
        // Sent straight at the post from 3 away. With nothing holding it off, 0.3 s at speed 6
        // covers 1.8 and leaves a gap of roughly 1.2, well under the rope's limit of 2.5, while
        // the rod must stay within 0.03 of 3.
        Body(crate)->SetVelocity({-6, 0});
        Seconds(0.3f);
        if (std::string(material) == "Rod") EXPECT_NEAR(Gap(merge), 3, 0.03f);
        else EXPECT_LT(Gap(merge), 2.5f);
        // Both items go, and two frames pass, before the next material is tried with new crates in
        // the same places.
        post->GetComponent<game::Item>()->Delete();
        crate->GetComponent<game::Item>()->Delete();
        Frames(2);
    }
}

TEST_F(RigidConnections, AWeldHoldsTwoItemsAsOneWhileThrown) {
    testsupport::LiveRef<ka::SceneObject> a = Spawn("Crate", {-0.6f, 3});
    testsupport::LiveRef<ka::SceneObject> b = Spawn("Plank", {1.6f, 3});
    Pause();
    game::Merge* weld = Make("Weld", {-0.3f, 3}, {0.3f, 3.1f});
    ASSERT_NE(weld, nullptr);
    Play();
    // The two welded points were touched 0.1 apart in height, and the weld pulls them together
    // once the simulation runs. The pose to compare against is therefore taken after this short
    // wait, or that first pull would count as drift.
    Seconds(0.2f);
    const glm::vec3 held = Relative(a, b);
    Body(a)->SetVelocity({5, 9});
    Body(a)->SetAngularVelocity(-300);
    float drift = 0, turn = 0;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        Frames(1);
        const glm::vec3 now = Relative(a, b);
        drift = std::max(drift, glm::distance(glm::vec2(now), glm::vec2(held)));
        // The remainder brings the difference into -180 to 180, so a reading of 359 degrees counts
        // as 1 degree of turn and not as almost a full circle.
        turn = std::max(turn, std::abs(std::remainder(now.z - held.z, 360.0f)));
    }
    EXPECT_LT(drift, 0.05f);
    EXPECT_LT(turn, 2.0f);
}

// A contraption: a propeller welded under a crate carries it up at full power; at none the two
// fall together.
TEST_F(RigidConnections, APropellerWeldedUnderACrateLiftsItAtFullPowerAndNotAtNone) {
    for (const float power : {1.0f, 0.0f}) {
        SCOPED_TRACE("power " + std::to_string(power));
        // The first pass leaves the simulation running, so each pass pauses again before it places
        // its items.
        Pause();
        testsupport::LiveRef<ka::SceneObject> propellerObject = Spawn("Propeller", {-2, 3});
        testsupport::LiveRef<ka::SceneObject> crate = Spawn("Crate", {-2, 3.8f});
        Frames(1);
        game::Merge* weld = Make("Weld", {-2, 3}, {-2, 3.6f});
        ASSERT_NE(weld, nullptr);
        testsupport::LiveRef<game::PropellerMechanismItem> propeller = propellerObject->GetComponent<game::PropellerMechanismItem>();
        game::ICommand& command = *propeller->AdditionalCommand().at(0);
        // The power is set through the item's own command in the order a player would use it:
        // open, move the slider, accept. Only then is the propeller activated.
        command.Execute();
        command.OnChangeSlider(power);
        command.OnAcceptSlider();
        propeller->Activate();
        Play();
        Seconds(0.1f);
        // The weld's two points start 0.6 apart and are drawn together on resume. Taking the
        // height 0.1 s later keeps most of that jump out of the measured rise or fall.
        const float start = At(crate).y;
        Seconds(1);
        if (power > 0) {
            EXPECT_GT(At(crate).y - start, 0.5f) << "full power carries the crate up";
        } else {
            EXPECT_LT(At(crate).y - start, -0.5f) << "no power lets both fall";
        }
        EXPECT_LT(glm::distance(At(crate).x, -2.0f), 0.5f) << "the weld keeps the crate over its propeller";
        propeller->Delete();
        crate->Destroy();
        Frames(1);
    }
}

// Turned or moved by hand while paused, welded items stay as the player left them; springs and
// rods keep the joint they have.
TEST_F(RigidConnections, ResumingWeldsAfreshWhereTheEndsAreNowAndLeavesSpringsAndRodsAlone) {
    testsupport::LiveRef<ka::SceneObject> post = Frozen("Crate", {-2, 4});
    testsupport::LiveRef<ka::SceneObject> plank = Frozen("Plank", {1, 4});
    testsupport::LiveRef<ka::SceneObject> left = Frozen("Crate", {-2, 6.5f});
    testsupport::LiveRef<ka::SceneObject> right = Frozen("Crate", {2, 6.5f});
    game::Merge* weld = Make("Weld", {-1.6f, 4}, {-0.3f, 4});
    game::Merge* spring = Make("Spring", {-2, 6.5f}, {2, 6.5f});
    game::Merge* rod = Make("Rod", {-1.8f, 6.6f}, {1.8f, 6.6f});
    ASSERT_TRUE(weld && spring && rod);
    plank->GetComponent<game::Item>()->Freeze();  // free to fall, held only by the weld
    Seconds(0.5f);
    // Kept to compare by address: the same pointer after every resume means the joint was not
    // replaced.
    ka::Joint* springJoint = spring->MergeJoint();
    ka::Joint* rodJoint = rod->MergeJoint();
    // Each turn is added to the pose the last weld held, so the plank stands at about 20, then
    // -15, then 35 degrees.
    for (float turn : {20.0f, -35.0f, 50.0f}) {
        SCOPED_TRACE(turn);
        ka::Joint* before = weld->MergeJoint();
        Pause();
        // Turned about the welded point, as the weld will hold it.
        const glm::vec2 pivot(weld->EndPosition()), centre = At(plank);
        const float r = glm::radians(turn);
        // Rotating the centre about the pivot and adding the same turn to the angle leaves the
        // plank's welded point where it is. With the centre 1.3 to the right of the pivot, a turn
        // of 20 degrees moves it to about (1.22, 0.44) from the pivot.
        const glm::vec2 offset = centre - pivot;
        const glm::vec2 turned(offset.x * std::cos(r) - offset.y * std::sin(r), offset.x * std::sin(r) + offset.y * std::cos(r));
        plank->GetTransform().SetPosition(glm::vec3(pivot + turned, 0));
        plank->GetTransform().SetAngle(plank->GetTransform().Angle() + turn);
        Frames(2);
        // Taken before Play, this is the pose the player left. A weld that kept its old angle
        // would turn the plank back and fail the checks below.
        const glm::vec3 placed = Relative(post, plank);
        Play();
        EXPECT_NE(weld->MergeJoint(), before) << "welded anew";
        Seconds(1);
        const glm::vec3 now = Relative(post, plank);
        EXPECT_LT(glm::distance(glm::vec2(now), glm::vec2(placed)), 0.05f);
        EXPECT_LT(std::abs(std::remainder(now.z - placed.z, 360.0f)), 2.0f);
        EXPECT_EQ(spring->MergeJoint(), springJoint);
        EXPECT_EQ(rod->MergeJoint(), rodJoint);
    }
    int markers = 0;
    // A child already being destroyed can still be in the list, so it is left out of the count.
    for (const auto& child : plank->Children()) markers += !child->IsDestroying() && child->Name() == "MergeAnchor";
    EXPECT_EQ(markers, 1) << "one anchor marker, however often it was welded again";
    EXPECT_NE(left, nullptr);
    EXPECT_NE(right, nullptr);
}

// A weld joins two items into one, which does not collide with itself; a spring's two items do.
TEST_F(RigidConnections, WeldedItemsOverlapFreelyWhileSprungOnesPushApart) {
    for (const char* material : {"Weld", "Spring"}) {
        SCOPED_TRACE(material);
        Pause();
        testsupport::LiveRef<ka::SceneObject> post = Frozen("Crate", {0, 4});
        testsupport::LiveRef<ka::SceneObject> crate = Spawn("Crate", {0.4f, 4});
        // The points are on the outer sides of the overlapping crates: 0.3 left of the post's
        // centre and 0.3 right of the crate's. Bringing them together puts the crate's centre at
        // -0.3 - 0.3 = -0.6, which is the 0.6 expected for the weld.
        game::Merge* merge = Make(material, {-0.3f, 4}, {0.7f, 4});
        ASSERT_NE(merge, nullptr);
        Play();
        Seconds(1);
        const float apart = glm::distance(At(crate), At(post));
        if (std::string(material) == "Weld") EXPECT_NEAR(apart, 0.6f, 0.03f) << "pulled point to point, inside the post";
        else EXPECT_GT(apart, 0.95f) << "pushed out of the post";
        post->GetComponent<game::Item>()->Delete();
        crate->GetComponent<game::Item>()->Delete();
        Frames(2);
    }
}

}  // namespace
