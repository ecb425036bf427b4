// A connection goes with either of its bodies, however the body goes: deleted through the item,
// blown up, dropped with the bin, swept away by delete-all, or destroyed without a word. Nothing
// is left joined to a body that is gone, and nothing draws towards it.
#include "game/connections/ConnectionsFixture.h"
#include "game/items/Item.h"
#include "support/LiveRef.h"

namespace {

class ConnectionLifetime : public testsupport::ConnectionsFixture {
protected:
    // Gone as far as the player can tell: no joint, nothing drawn, its object on its way out.
    static void ExpectRemoved(game::Merge* merge) {
        EXPECT_FALSE(merge->IsInit());
        EXPECT_EQ(merge->MergeJoint(), nullptr);
        EXPECT_FALSE(Line(merge)->Visible);
        EXPECT_TRUE(merge->Object().IsDestroying());
    }
    static game::Item& ItemOf(ka::SceneObject* object) { return *object->GetComponent<game::Item>(); }
};

TEST_F(ConnectionLifetime, DeletingAnItemTakesEveryConnectionWithAnEndOnItInTheSameFrame) {
    for (int deleted : {0, 1}) {
        SCOPED_TRACE(deleted == 0 ? "the main end's item" : "the connected end's item");
        testsupport::LiveRef<ka::SceneObject> a = Frozen("Crate", {-3, 3});
        testsupport::LiveRef<ka::SceneObject> b = Frozen("Crate", {0, 4});
        testsupport::LiveRef<ka::SceneObject> c = Frozen("Crate", {3, 3});
        Press("Rope");
        game::Merge* toB = deleted == 0 ? Connect(At(b), At(a)) : Connect(At(a), At(b));
        Press("Rod");
        game::Merge* fromB = deleted == 0 ? Connect(At(b), At(c)) : Connect(At(c), At(b));
        Press("Spring");
        testsupport::LiveRef<game::Merge> aside = Connect(At(a), At(c));
        ASSERT_TRUE(toB && fromB && aside);

        ItemOf(b).Delete();
        ExpectRemoved(toB);
        ExpectRemoved(fromB);
        EXPECT_TRUE(aside->IsInit());
        Frames(3);
        ASSERT_EQ(Merges().size(), 1u);
        EXPECT_EQ(Merges()[0], aside);
        EXPECT_TRUE(Made("MergeRope").empty());
        EXPECT_TRUE(Made("MergeRod").empty());
        EXPECT_NE(aside->MergeJoint(), nullptr);

        ItemOf(a).Delete();
        ItemOf(c).Delete();
        Frames(2);
        EXPECT_TRUE(Merges().empty());
    }
}

TEST_F(ConnectionLifetime, ABlastTakesTheConnectionsOfTheExplosiveAndOfWhatItDestroys) {
    testsupport::LiveRef<ka::SceneObject> plank = Frozen("Plank", {-3, 5});
    testsupport::LiveRef<ka::SceneObject> tnt = Spawn("TNT", {1, 0.5f});
    Seconds(0.5f);
    Press("Rope");
    game::Merge* rope = Connect(At(plank), At(tnt));
    ASSERT_NE(rope, nullptr);
    ItemOf(tnt).Activate();
    Seconds(5);
    EXPECT_TRUE(Merges().empty());
    EXPECT_TRUE(Made("MergeRope").empty());
    EXPECT_TRUE(Made("TNT").empty());
}

TEST_F(ConnectionLifetime, TheBinGoesWithItsLidsConnectionAndDeleteAllWithEveryOne) {
    testsupport::LiveRef<ka::SceneObject> bin = Spawn("Bin", {2, 1});
    Seconds(1);
    testsupport::LiveRef<ka::SceneObject> lid = bin->Find("Lid");
    ASSERT_NE(lid, nullptr);
    testsupport::LiveRef<ka::SceneObject> plank = Frozen("Plank", {-2, 5});
    Press("Spring");
    testsupport::LiveRef<game::Merge> spring = Connect(At(plank), At(lid));
    ASSERT_NE(spring, nullptr);
    ASSERT_EQ(spring->ConnectedRigidBody(), Body(lid));
    ItemOf(bin).Delete();
    ExpectRemoved(spring);
    Frames(2);
    EXPECT_TRUE(Merges().empty());

    Press("Close");
    testsupport::LiveRef<ka::SceneObject> left = SpawnFromInventory("Crate", ScreenOf({-1, 1}));
    testsupport::LiveRef<ka::SceneObject> right = SpawnFromInventory("Crate", ScreenOf({2, 1}));
    ASSERT_TRUE(left && right);
    Seconds(1);
    Press("Rod");
    ASSERT_NE(Connect(At(left), At(right)), nullptr);
    ASSERT_NE(Connect(At(plank), At(right)), nullptr);
    TapElement("Inventory/Tools/DeleteAll");
    Frames(2);
    EXPECT_TRUE(Merges().empty()) << "every connection had an end on a spawned crate";
    EXPECT_TRUE(Made("MergeRod").empty());
}

// A body that goes without the bus hearing of it still takes its connection by the next frame.
TEST_F(ConnectionLifetime, ABodyDestroyedWithoutAnnouncementLeavesNothingJoinedToIt) {
    testsupport::LiveRef<ka::SceneObject> a = Frozen("Crate", {-2, 3});
    testsupport::LiveRef<ka::SceneObject> b = Frozen("Crate", {2, 3});
    Press("Weld");
    game::Merge* weld = Connect(At(a), At(b));
    ASSERT_NE(weld, nullptr);
    b->Destroy();
    Frames(2);
    EXPECT_TRUE(Merges().empty());
    EXPECT_TRUE(Made("MergeWeld").empty());
    EXPECT_TRUE(a->GetComponents<ka::Joint>().empty()) << "no joint left on the surviving crate";
    Seconds(1);
}

}  // namespace
