// Whatever holds on to a rocket (a rope, the camera) hears of its end: at the blast, again when it
// goes a second later, and once when the player deletes it still in flight.
#include <algorithm>
#include <string>
#include <vector>

#include "game/weapons/RPGBulletItem.h"
#include "game/weapons/RPGItem.h"
#include "WeaponsFixture.h"

namespace {

using game::RPGBulletItem;
using weapontests::WeaponsFixture;

class RocketAnnouncement : public WeaponsFixture {
protected:
    // One rocket in flight from a frozen launcher at that height, aimed along +x.
    RPGBulletItem* Fire(float height) {
        game::RPGItem* launcher = SpawnAs<game::RPGItem>("RocketLauncher", {0, height});
        launcher->Freeze();
        Frames(1);
        launcher->Activate();
        const std::vector<RPGBulletItem*> rockets = Context().FindComponents<RPGBulletItem>();
        EXPECT_EQ(rockets.size(), 1u);
        return rockets.empty() ? nullptr : rockets[0];
    }
    long Announced() const { return std::count(announced.begin(), announced.end(), "Rocket"); }
};

TEST_F(RocketAnnouncement, ARocketIsAnnouncedAtItsBlastAndWhenItGoesAndOnceIfDeletedUntouched) {
    {
        SCOPED_TRACE("blasted on a box");
        Probe({6, 4}, true, 50);
        ASSERT_NE(Fire(4), nullptr);
        for (int i = 0; i < 120 && Announced() == 0; ++i) Frames(1);
        EXPECT_EQ(Announced(), 1) << "at the blast";
        Seconds(1.1f);
        EXPECT_TRUE(Context().FindComponents<RPGBulletItem>().empty());
        EXPECT_EQ(Announced(), 2) << "and again as it goes";
    }
    announced.clear();
    {
        SCOPED_TRACE("deleted in flight");
        RPGBulletItem* rocket = Fire(10);  // above the first launcher and clear of the box
        ASSERT_NE(rocket, nullptr);
        Frames(5);
        ASSERT_FALSE(rocket->IsLit()) << "nothing is in its way";
        rocket->Delete();
        EXPECT_EQ(Announced(), 1);
        Seconds(1.5f);
        EXPECT_TRUE(Context().FindComponents<RPGBulletItem>().empty());
        EXPECT_EQ(Announced(), 1) << "no blast follows and nothing more is said";
    }
}

}  // namespace
