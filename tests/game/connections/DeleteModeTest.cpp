// Delete mode: every connection shows a close button at each of its two ends, following them as
// the bodies move, and a touch on one removes that connection alone.
#include "engine/ui/Image.h"
#include "game/connections/ConnectionsFixture.h"
#include "support/LiveRef.h"

namespace {

class DeleteMode : public testsupport::ConnectionsFixture {
protected:
    // Shown and Hidden are not opposites: with only one button visible both are false, so a
    // connection caught halfway fails whichever of them a test expects.
    static bool Shown(game::Merge* merge) {
        return merge->CloseButton(0)->ActiveInHierarchy() && merge->CloseButton(1)->ActiveInHierarchy();
    }
    static bool Hidden(game::Merge* merge) {
        return !merge->CloseButton(0)->ActiveInHierarchy() && !merge->CloseButton(1)->ActiveInHierarchy();
    }
    static glm::vec2 ButtonAt(game::Merge* merge, int end) { return At(merge->CloseButton(end)); }
};

TEST_F(DeleteMode, CloseButtonsShowOnBothEndsOfEveryConnectionFollowThemAndHideWithAMaterial) {
    Press("Delete");
    EXPECT_TRUE(Tool().IsDeleteMergeState()) << "with no connections at all";
    testsupport::LiveRef<ka::SceneObject> a = Frozen("Crate", {-3, 3});
    testsupport::LiveRef<ka::SceneObject> b = Frozen("Crate", {0, 4});
    testsupport::LiveRef<ka::SceneObject> c = Frozen("Crate", {3, 3});
    Press("Rope");
    testsupport::LiveRef<game::Merge> rope = Connect(At(a), At(b));
    Press("Weld");
    // The weld starts 0.3 to the side of the middle crate's centre, where the rope ends, so the
    // two connections have their buttons on that crate at different places.
    testsupport::LiveRef<game::Merge> weld = Connect(At(b) + glm::vec2(0.3f, 0), At(c));
    ASSERT_TRUE(rope && weld);
    EXPECT_TRUE(Hidden(rope) && Hidden(weld)) << "a new connection starts with its buttons hidden";

    Press("Delete");
    Frames(1);
    for (game::Merge* merge : {rope, weld}) {
        EXPECT_TRUE(Shown(merge));
        EXPECT_NEAR(glm::distance(ButtonAt(merge, 0), glm::vec2(merge->StartPosition())), 0, 1e-4f);
        EXPECT_NEAR(glm::distance(ButtonAt(merge, 1), glm::vec2(merge->EndPosition())), 0, 1e-4f);
    }
    // The rope ends at this crate's centre, so after the move its second button must be at the
    // crate's new position. The crate is frozen and stays where it is put.
    b->GetTransform().SetPosition({0.5f, 5, 0});
    Frames(2);
    EXPECT_NEAR(glm::distance(ButtonAt(rope, 1), glm::vec2(0.5f, 5)), 0, 1e-3f) << "the button rides with its end";

    Press("Spring");
    EXPECT_FALSE(Tool().IsDeleteMergeState());
    EXPECT_TRUE(Hidden(rope) && Hidden(weld)) << "all at once";
    // Delete mode is entered again so that closing the panel is tested as a second way out,
    // besides choosing a material.
    Press("Delete");
    Press("Close");
    EXPECT_TRUE(Hidden(rope) && Hidden(weld));
}

TEST_F(DeleteMode, ATouchOnACloseButtonRemovesOnlyItsOwnConnectionEvenWhereButtonsOverlap) {
    testsupport::LiveRef<ka::SceneObject> a = Frozen("Crate", {-2, 3});
    testsupport::LiveRef<ka::SceneObject> b = Frozen("Crate", {2, 3});
    testsupport::LiveRef<ka::SceneObject> c = Frozen("Crate", {0, 5.5f});
    Press("Rod");
    testsupport::LiveRef<game::Merge> first = Connect(At(a), At(b));
    testsupport::LiveRef<game::Merge> second = Connect(At(a), At(c));  // starts where the first does
    testsupport::LiveRef<game::Merge> third = Connect(At(b), At(c));
    ASSERT_TRUE(first && second && third);
    Press("Delete");

    Tap(ScreenOf({0, 2}));  // open sky
    Tap(ScreenOf(At(b) + glm::vec2(0, -0.45f)));  // the crate, clear of any button
    EXPECT_EQ(Merges().size(), 3u) << "a touch that meets no close button removes nothing";

    // Two buttons lie under this touch, and one touch may take only one connection. Which goes
    // first is left open: the second touch at the same place takes the other, and only then is the
    // survivor known to be the third, which has no end on this crate.
    Tap(ScreenOf(At(a)));
    ASSERT_EQ(Merges().size(), 2u) << "one of the two connections whose buttons lie there";
    Tap(ScreenOf(At(a)));
    ASSERT_EQ(Merges().size(), 1u);
    EXPECT_EQ(Merges()[0], third);
    // End 1 is where the drag was released, here on the upper crate; the touch there must work as
    // well as those at the start ends.
    Tap(ScreenOf(ButtonAt(third, 1)));
    EXPECT_TRUE(Merges().empty());
    EXPECT_TRUE(Made("MergeRod").empty());
}

TEST_F(DeleteMode, TheChosenChoiceOfThePanelIsTintedAndClosingThePanelClearsIt) {
    const ka::Color white = ka::Color::White();
    auto tint = [&](const char* choice) { return Screen(std::string("Connections/") + choice).GetComponent<ka::Image>()->GetColor(); };
    for (const char* choice : {"Rope", "Spring", "Rod", "Weld", "Delete"}) {
        SCOPED_TRACE(choice);
        // The panel stays open from one choice to the next, so each press must also clear the tint
        // of the choice before it.
        Press(choice);
        for (const char* other : {"Rope", "Spring", "Rod", "Weld", "Delete"})
            EXPECT_EQ(tint(other) == white, std::string(other) != choice) << other;
    }
    Press("Close");
    for (const char* other : {"Rope", "Spring", "Rod", "Weld", "Delete"}) EXPECT_EQ(tint(other), white) << other;
}

}  // namespace
