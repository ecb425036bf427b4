// The connection tool in a player's hands: the connections panel switches it on, a drag from one
// item to another joins the two touched points with the chosen material, and a release that
// finds no second item, or only the first one again, joins nothing.
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/connections/ConnectionsFixture.h"
#include "game/input/GrabController.h"
#include "game/input/InputController.h"
#include "support/LiveRef.h"

namespace {

class ConnectionTool : public testsupport::ConnectionsFixture {
protected:
    // The preview line sits on the tool's own object. It is separate from the line a finished
    // connection draws, which the fixture's Line reads.
    ka::LineRenderer& Preview() { return *Find("MergeTool")->GetComponent<ka::LineRenderer>(); }
    glm::vec2 CameraAt() { return ka::Camera::Main(Context())->GetTransform().Position2D(); }
};

// A screen pixel at the starting zoom.
constexpr float pixel = 1.0f / 60;

TEST_F(ConnectionTool, EachMaterialJoinsTheTwoTouchedPointsOfTwoItems) {
    struct Material {
        const char* button;
        const char* templateName;
    };
    for (const Material& m : {Material{"Rope", "MergeRope"}, Material{"Spring", "MergeSpring"},
                              Material{"Rod", "MergeRod"}, Material{"Weld", "MergeWeld"}}) {
        SCOPED_TRACE(m.button);
        testsupport::LiveRef<ka::SceneObject> first = Frozen("Crate", {-2, 3});
        testsupport::LiveRef<ka::SceneObject> second = Frozen("Crate", {2, 3.5f});
        Press(m.button);
        // Both points lie well off the crates' centres, by (-0.25, 0.2) and (0.3, -0.2). A
        // connection made from centre to centre would miss them by over 0.3, far more than the
        // pixel allowed below.
        const glm::vec2 from{-2.25f, 3.2f}, to{2.3f, 3.3f};
        testsupport::LiveRef<game::Merge> merge = Connect(from, to);
        ASSERT_NE(merge, nullptr);
        EXPECT_EQ(merge->Object().TemplateName(), m.templateName);
        EXPECT_EQ(merge->MainRigidBody(), Body(first)) << "the drag's start is the main end";
        EXPECT_EQ(merge->ConnectedRigidBody(), Body(second));
        ka::Joint* joint = merge->MergeJoint();
        ASSERT_NE(joint, nullptr);
        EXPECT_EQ(&joint->Object(), first) << "the joint sits on the main body";
        EXPECT_EQ(joint->ConnectedBody.Get(), Body(second));
        Frames(2);
        EXPECT_NEAR(glm::distance(glm::vec2(merge->StartPosition()), from), 0, pixel);
        EXPECT_NEAR(glm::distance(glm::vec2(merge->EndPosition()), to), 0, pixel);
        const ka::LineRenderer& line = *Line(merge);
        EXPECT_TRUE(line.Visible);
        // Only the first and last points are compared, because a material may draw its line with
        // more than two.
        ASSERT_GE(line.Points.size(), 2u);
        EXPECT_NEAR(glm::distance(line.Points.front(), from), 0, pixel);
        EXPECT_NEAR(glm::distance(line.Points.back(), to), 0, pixel);
        // Deleting the crates takes their connection too, so the next material starts with both
        // places free.
        first->GetComponent<game::Item>()->Delete();
        second->GetComponent<game::Item>()->Delete();
        Frames(2);
    }
}

TEST_F(ConnectionTool, ThePreviewLineRunsFromTheStartToTheFingerUntilItLifts) {
    Frozen("Crate", {-2, 3});
    Frozen("Crate", {2, 3});
    Press("Rod");
    EXPECT_FALSE(Preview().Enabled()) << "no preview before a drag";
    const glm::vec2 from{-2, 3.1f};
    // The finger is driven step by step here, since Connect lifts it before returning and the
    // preview has to be read while it is still down.
    TouchScreen(0, ka::TouchPhase::Down, ScreenOf(from));
    Frames(2);
    ASSERT_TRUE(Preview().Enabled());
    ASSERT_EQ(Preview().Points.size(), 2u);
    EXPECT_NEAR(glm::distance(Preview().Points[0], from), 0, pixel);
    for (glm::vec2 finger : {glm::vec2(0, 4), glm::vec2(1.5f, 2.5f)}) {
        TouchScreen(0, ka::TouchPhase::Move, ScreenOf(finger));
        Frames(2);
        EXPECT_NEAR(glm::distance(Preview().Points[0], from), 0, pixel) << "its start stays";
        EXPECT_NEAR(glm::distance(Preview().Points[1], finger), 0, pixel) << "its end follows the finger";
    }
    // The finger was last at (1.5, 2.5), on the second crate, so lifting it both hides the preview
    // and makes the one connection counted below.
    Release();
    EXPECT_FALSE(Preview().Enabled());
    EXPECT_EQ(Merges().size(), 1u);
}

// Drawn where it runs, in its picture, and nowhere beside it.
TEST_F(ConnectionTool, TheLineIsDrawnAlongTheConnectionAndNotBesideIt) {
    // Sky is a bright pixel clearly bluer than it is red. White has enough blue but no more than
    // its red, so it does not pass, and neither does a dark blue.
    auto sky = [&](glm::vec2 world) {
        const glm::vec2 at = ScreenOf(world);
        const ka::Color c = runtime->Render().PixelAt(static_cast<int>(at.x), static_cast<int>(at.y));
        return c.b > c.r + 0.2f && c.b > 0.6f;
    };
    // The spring's coils show the sky between their turns; the other three are solid along the line.
    for (const char* material : {"Rope", "Rod", "Weld"}) {
        SCOPED_TRACE(material);
        testsupport::LiveRef<ka::SceneObject> a = Frozen("Crate", {-3, 4.5f});
        testsupport::LiveRef<ka::SceneObject> b = Frozen("Crate", {3, 4.5f});
        Press(material);
        testsupport::LiveRef<game::Merge> merge = Connect({-3, 4.5f}, {3, 4.5f});
        ASSERT_NE(merge, nullptr);
        Seconds(1);
        const std::vector<glm::vec2>& points = Line(merge)->Points;
        for (float along : {0.2f, 0.4f, 0.6f, 0.8f}) {
            // Turns a share of the way along into a place between two neighbouring points. With 12
            // points, 0.2 gives 2.2: a fifth of the way from points[2] to points[3]. The shares
            // stay below 1, so i + 1 is still a valid index. Following the line's own points lets
            // the check work on a line that is not straight.
            const float at = along * static_cast<float>(points.size() - 1);
            const size_t i = static_cast<size_t>(at);
            const glm::vec2 p = glm::mix(points[i], points[i + 1], at - static_cast<float>(i));
            EXPECT_FALSE(sky(p)) << "on the line at " << p.x;
            // At the starting zoom 0.4 units is 24 pixels, so a line drawn too thick or away from
            // its points shows up here or below.
            EXPECT_TRUE(sky(p + glm::vec2(0, 0.4f))) << "above it at " << p.x;
            EXPECT_TRUE(sky(p - glm::vec2(0, 0.4f))) << "below it at " << p.x;
        }
        a->GetComponent<game::Item>()->Delete();
        b->GetComponent<game::Item>()->Delete();
        Frames(2);
    }
}

// Nothing joined, nothing left behind, and the next drag works.
TEST_F(ConnectionTool, AReleaseOnNoSecondItemJoinsNothing) {
    testsupport::LiveRef<ka::SceneObject> crate = Frozen("Crate", {-2, 3});
    testsupport::LiveRef<ka::SceneObject> other = Frozen("Crate", {2, 3});
    struct Release {
        const char* where;
        glm::vec2 to;
    };
    // The material is pressed once for all four drags. The last one succeeds only if the failed
    // releases left the tool switched on and ready.
    Press("Spring");
    for (const Release& r : {Release{"open sky", {0, 6}}, Release{"the same item, another point", {-1.7f, 2.7f}},
                             Release{"the ground, which the release ray passes", {0, -1}}}) {
        SCOPED_TRACE(r.where);
        EXPECT_EQ(Connect({-2.2f, 3.2f}, r.to), nullptr);
        EXPECT_TRUE(Made("MergeSpring").empty());
        EXPECT_FALSE(Preview().Enabled());
    }
    EXPECT_NE(Connect(At(crate), At(other)), nullptr);
}

// The start of a drag is a point on the item, not in the air: an item that moves while the finger
// travels takes the connection's start with it.
TEST_F(ConnectionTool, ADragStartedOnAFallingItemStartsOnThePointTouched) {
    // Spawned without freezing, unlike the post, so that it drops during the drag.
    testsupport::LiveRef<ka::SceneObject> falling = Spawn("Crate", {-2, 6});
    testsupport::LiveRef<ka::SceneObject> post = Frozen("Crate", {2, 3});
    Press("Rope");
    Frames(2);
    // Worked out before the drag begins; by the release the crate has moved away from this place
    // in the world.
    const glm::vec2 touched = At(falling) + glm::vec2(0.2f, 0.2f);
    game::Merge* rope = Connect(touched, At(post));
    ASSERT_NE(rope, nullptr);
    EXPECT_LT(At(falling).y, touched.y - 0.4f) << "it fell while the finger moved";
    // Where the finger landed, a frame's fall later than the point aimed at; the drag took ten.
    EXPECT_NEAR(glm::distance(rope->MergeJoint()->Anchor, glm::vec2(0.2f, 0.2f)), 0, 0.12f);
}

// Two colliders of one body are one body: a joint between them would hold nothing.
TEST_F(ConnectionTool, TwoPartsOfOneBodyAreNotJoined) {
    ka::SceneObject* plank = Frozen("Plank", {0, 3});
    // The nub is a child with a collider but no rigid body added, so its shape counts as part of
    // the plank's body. Its offset (1.2, 0.6) from the plank at (0, 3) puts it at (1.2, 3.6),
    // which is where the drag below ends.
    ka::SceneObject* nub = Context().CreateObject("Nub", plank);
    nub->GetTransform().SetLocalPosition({1.2f, 0.6f, 0});
    nub->AddComponent<ka::BoxCollider>()->Size = {0.6f, 0.6f};
    Frames(2);
    Press("Weld");
    EXPECT_EQ(Connect({-1, 3}, {1.2f, 3.6f}), nullptr);
    EXPECT_TRUE(Made("MergeWeld").empty());
}

TEST_F(ConnectionTool, WithTheToolOnEmptySpacePansAndClosingThePanelGivesItemsBackToTheGrab) {
    testsupport::LiveRef<ka::SceneObject> crate = Spawn("Crate", {1, 0.5f});
    Seconds(1);
    Press("Rope");
    const glm::vec2 camera = CameraAt();
    // Used only as a drag across the sky: it starts on no item, so its two units must move the
    // camera and make no connection.
    Connect({-1, 4}, {-3, 4});
    EXPECT_GT(glm::distance(CameraAt(), camera), 1.0f) << "the sky still pans";
    EXPECT_TRUE(Merges().empty());

    Press("Close");
    const glm::vec2 before = At(crate);
    Drag(ScreenOf(before), ScreenOf(before + glm::vec2(0, 2)), 8);
    // Asked while the finger is still down, because Drag does not lift it; the Release comes
    // after.
    EXPECT_NE(Find("Controllers")->GetComponent<game::GrabController>()->GrabbedItem(), nullptr);
    Release();
    EXPECT_GT(At(crate).y, before.y + 0.5f) << "the finger lifted the crate";
    EXPECT_TRUE(Merges().empty());
}

TEST_F(ConnectionTool, AConnectionToAHumanHoldsTheLimbThatWasTouched) {
    testsupport::LiveRef<ka::SceneObject> anchor = Frozen("Plank", {-3, 5});
    testsupport::LiveRef<ka::SceneObject> human = Spawn("Human", {2, 1.5f});
    Seconds(1);
    ka::SceneObject* head = human->Find("Head");
    ASSERT_NE(head, nullptr);
    Press("Rope");
    // The head's place is read only now, after the second in which the human could move. The
    // connected body must be the head's own, not that of the human's root object or of another
    // limb.
    testsupport::LiveRef<game::Merge> rope = Connect({-3, 5}, At(head));
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(rope->MainRigidBody(), Body(anchor));
    EXPECT_EQ(rope->ConnectedRigidBody(), Body(head));
}

}  // namespace
