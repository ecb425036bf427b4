// The rope: a joint that holds its ends no farther apart than its length, drawn as a chain that
// hangs, swings and sags; pulled longer while paused, it is made again with the new length.
#include <algorithm>

#include "engine/data/Instantiate.h"
#include "engine/physics/DistanceJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/connections/ConnectionsFixture.h"
#include "game/connections/MergeRope.h"
#include "support/LiveRef.h"

namespace {

class Rope : public testsupport::ConnectionsFixture {
protected:
    // The cast gives null both when nothing was connected and when the merge is not a rope, so one
    // null check in a test covers both.
    game::MergeRope* RopeBetween(glm::vec2 from, glm::vec2 to) {
        Press("Rope");
        return dynamic_cast<game::MergeRope*>(Connect(from, to));
    }
    void Pause() { TapElement("Top/Pause"); }
    void Play() { TapElement("Top/Play"); }
    static float Gap(game::Merge* merge) {
        return glm::distance(glm::vec2(merge->StartPosition()), glm::vec2(merge->EndPosition()));
    }
    // How far the drawn rope strays from the straight line between its ends.
    static float Sag(const ka::LineRenderer& line) {
        // The two ends must differ, since normalize divides by the distance between them.
        const glm::vec2 a = line.Points.front(), b = line.Points.back();
        const glm::vec2 along = glm::normalize(b - a);
        float most = 0;
        // The cross product of a unit direction with the offset from `a` is the distance from the
        // line. For a level rope, along is (1, 0) and a point 0.3 below gives 0.3. The absolute
        // value lets either side count.
        for (glm::vec2 p : line.Points) most = std::max(most, std::abs(along.x * (p - a).y - along.y * (p - a).x));
        return most;
    }
};

TEST_F(Rope, ItHasFourPointsForEveryWholeUnitOfLengthAndNeverFewerThanFour) {
    struct Case {
        float length;
        size_t points;
    };
    // The length is rounded down to whole units: 2.7 gives 2 × 4 = 8 points, where rounding to the
    // nearest would give 12. 0.5 has no whole unit and gets the minimum of four.
    for (const Case& c : {Case{0.5f, 4}, Case{2.7f, 8}, Case{10.5f, 40}}) {
        SCOPED_TRACE(c.length);
        // From just inside the right edge of one crate to just inside the left edge of the next.
        const glm::vec2 from{-4.9f, 4}, to = from + glm::vec2(c.length, 0);
        testsupport::LiveRef<ka::SceneObject> a = Frozen("Crate", from - glm::vec2(0.35f, 0));
        testsupport::LiveRef<ka::SceneObject> b = Frozen("Crate", to + glm::vec2(0.35f, 0));
        game::MergeRope* rope = RopeBetween(from, to);
        ASSERT_NE(rope, nullptr);
        EXPECT_NEAR(rope->Length(), c.length, 1e-3f);
        EXPECT_EQ(rope->Segments().size(), c.points);
        // The length is divided by the number of points, not by the gaps between them, which are
        // one fewer: 2.7 / 8 = 0.3375.
        EXPECT_NEAR(rope->SegmentSpacing(), c.length / static_cast<float>(c.points), 1e-4f);
        EXPECT_EQ(Line(rope)->Points.size(), c.points);
        a->GetComponent<game::Item>()->Delete();
        b->GetComponent<game::Item>()->Delete();
        Frames(2);
    }
}

TEST_F(Rope, ItIsBuiltHangingFromItsStartAndSwingsOverToItsEnd) {
    testsupport::LiveRef<ka::SceneObject> a = Frozen("Crate", {-2, 4});
    ka::SceneObject* b = Frozen("Crate", {1, 4});
    // Made directly and not by touch, so the points can be read right after SetMerge, before a
    // frame has moved them.
    ka::SceneObject* object = ka::Instantiate(Context(), "MergeRope", glm::vec2(0));
    testsupport::LiveRef<game::MergeRope> rope = object->GetComponent<game::MergeRope>();
    rope->SetMerge(*Body(a), *Body(b), {-2, 4, 0}, {1, 4, 0});
    ASSERT_EQ(rope->Segments().size(), 12u);
    for (size_t i = 0; i < rope->Segments().size(); ++i) {
        EXPECT_NEAR(rope->Segments()[i].posNow.x, -2, 1e-5f);
        // A length of 3 gives 12 points 0.25 apart, so the heights run 4, 3.75, 3.5 and so on down
        // to 1.25.
        EXPECT_NEAR(rope->Segments()[i].posNow.y, 4 - 0.25f * static_cast<float>(i), 1e-5f) << "straight down, " << i;
    }
    Seconds(2);
    EXPECT_NEAR(glm::distance(rope->Segments().back().posNow, glm::vec2(1, 4)), 0, 0.05f) << "pinned at its end";
    // Point 6 of 0 to 11 lies just past the middle. On a straight rope it would be near -2 + 3 ×
    // 6/11, about -0.36, and the bounds leave room on both sides of that.
    const glm::vec2 middle = rope->Segments()[6].posNow;
    EXPECT_GT(middle.x, -1.2f) << "swung over toward the end";
    EXPECT_LT(middle.x, 0.2f);
    EXPECT_LT(Sag(*Line(rope)), 0.2f) << "pulled straight between ends as far apart as it is long";
}

TEST_F(Rope, AHangingCrateNeverOutrunsItsRopeAndTheRopeSagsWhenTheCrateIsLifted) {
    testsupport::LiveRef<ka::SceneObject> plank = Frozen("Plank", {0, 6.5f});
    testsupport::LiveRef<ka::SceneObject> crate = Spawn("Crate", {0, 3.5f});
    Pause();
    // The rope is 6.5 - 3.9 = 2.6 long and holds the crate 0.4 above its centre.
    testsupport::LiveRef<game::MergeRope> rope = RopeBetween({0, 6.5f}, {0, 3.9f});
    ASSERT_NE(rope, nullptr);
    Play();
    Body(crate)->SetVelocity({4, 0});
    float worst = 0;
    for (int frame = 0; frame < 30 * 60; ++frame) {
        Frames(1);
        // Starting from 0, the maximum ignores frames where the rope is slack and the difference
        // is negative.
        worst = std::max(worst, Gap(rope) - rope->Length());
    }
    EXPECT_LT(worst, 0.03f) << "the farthest past the rope's length in 30 s";
    EXPECT_LT(Sag(*Line(rope)), 0.05f) << "a crate hanging still pulls it straight";

    // Held up beside and below the plank, the crate leaves the rope slack.
    crate->GetComponent<game::Item>()->Freeze();
    // With the crate upright, its end of the rope is now at (1.2, 5.0), about 1.92 from the
    // plank's point, so roughly 0.7 of the 2.6 hangs loose.
    Body(crate)->SetPosition({1.2f, 4.6f});
    Seconds(2);
    EXPECT_LT(Gap(rope), rope->Length() - 0.5f);
    EXPECT_GT(Sag(*Line(rope)), 0.3f) << "a slack rope hangs below the line between its ends";
    EXPECT_NE(plank, nullptr);
}

TEST_F(Rope, PulledLongerWhilePausedItIsDrawnStraightAndMadeAgainWithTheNewLengthOnResume) {
    testsupport::LiveRef<ka::SceneObject> a = Frozen("Crate", {-2, 4});
    testsupport::LiveRef<ka::SceneObject> b = Frozen("Crate", {1, 4});
    testsupport::LiveRef<game::MergeRope> rope = RopeBetween({-2, 4}, {1, 4});
    ASSERT_NE(rope, nullptr);
    ka::Joint* joint = rope->MergeJoint();

    // Resuming without a pull comes first, to show that the new joint further down is owed to the
    // stretch and not to the resume itself.
    Pause();
    Play();
    Frames(2);
    EXPECT_EQ(rope->MergeJoint(), joint) << "a pause without a pull changes nothing";
    EXPECT_NEAR(rope->Length(), 3, 1e-3f);

    Pause();
    b->GetTransform().SetPosition({1.1f, 4, 0});
    Frames(2);
    EXPECT_FALSE(rope->IsBroken()) << "a tenth past its length is within what a rope gives";
    EXPECT_EQ(Line(rope)->Points.size(), 12u);

    // The ends are now 3.3 apart. The rope gave way to 0.1 past its length but not to 0.3, so its
    // limit lies between the two.
    b->GetTransform().SetPosition({1.3f, 4, 0});
    Frames(2);
    EXPECT_TRUE(rope->IsBroken());
    ASSERT_EQ(Line(rope)->Points.size(), 2u) << "drawn straight";
    EXPECT_NEAR(glm::distance(Line(rope)->Points[1], glm::vec2(1.3f, 4)), 0, 1e-4f);
    // 3.1 apart was accepted before the overstretch. Now it does not clear the broken state, so
    // the state is remembered and not worked out from the present distance alone.
    b->GetTransform().SetPosition({1.1f, 4, 0});
    Frames(2);
    EXPECT_TRUE(rope->IsBroken()) << "it stays over-stretched until the simulation resumes";

    // The new length is the distance at the moment of resuming, so the end goes back to 3.3 first.
    // That still holds three whole units, hence 12 points, now 3.3 / 12 = 0.275 apart.
    b->GetTransform().SetPosition({1.3f, 4, 0});
    Frames(1);
    Play();
    Frames(2);
    EXPECT_FALSE(rope->IsBroken());
    EXPECT_NE(rope->MergeJoint(), joint) << "a new joint";
    EXPECT_NEAR(rope->Length(), 3.3f, 1e-3f);
    EXPECT_EQ(rope->Segments().size(), 12u);
    EXPECT_NEAR(rope->SegmentSpacing(), 3.3f / 12, 1e-4f);
    auto* distance = dynamic_cast<ka::DistanceJoint*>(rope->MergeJoint());
    ASSERT_NE(distance, nullptr);
    EXPECT_NEAR(distance->Distance, 3.3f, 1e-3f);
    // The limit works one way: the remade joint still lets its ends come closer than 3.3.
    EXPECT_TRUE(distance->MaxDistanceOnly);
    EXPECT_FALSE(rope->CloseButton(0)->ActiveSelf());
    EXPECT_NE(a, nullptr);
}

}  // namespace
