// Ad pacing on the real play scene with the local ad service: which spawns bring the card, how
// start-up and a missing ad change the count, the count across scene loads, and the badge.
#include "engine/platform/LocalAdService.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsControllerUpd.h"
#include "game/ui/InventoryItem.h"
#include "game/ui/PlayFixture.h"
#include "support/LiveRef.h"

namespace {

class AdsControllerUpdTest : public testsupport::PlayFixture {
protected:
    ka::LocalAdService& Ads() { return static_cast<ka::LocalAdService&>(Context().Get<ka::AdService>()); }
    game::AdsControllerUpd& Pacer() { return *game::AdsControllerUpd::Instanse(Context()); }
    void PastStartUp() { Seconds(static_cast<float>(ka::LocalAdService::StartUpSeconds) + 0.2f); }
    // What the spawn controller announces for an ordinary spawn, n times; returns the spawns
    // (counted from 1) that brought the card, closing it each time.
    std::vector<int> OrdinarySpawns(int n) {
        std::vector<int> shown;
        for (int i = 1; i <= n; ++i) {
            game::EventBus::Of(Context()).OnSpawnDefaultItem.Invoke();
            if (Ads().IsShowing()) {
                shown.push_back(i);
                Ads().Close();
            }
        }
        return shown;
    }
    // A fresh run of the game, for a table of cases.
    void Restart() {
        TearDown();
        SetUp();
    }
    ka::SceneObject& Badge() { return Screen("MenuButton/AdsCounter"); }
    std::string BadgeText() { return Screen("MenuButton/AdsCounter/Text").GetComponent<ka::Text>()->GetText(); }
};

TEST_F(AdsControllerUpdTest, EveryFifteenthOrdinarySpawnAfterStartUpBringsTheCard) {
    ASSERT_NE(game::AdsControllerUpd::Instanse(Context()), nullptr);
    PastStartUp();
    ASSERT_TRUE(Pacer().IsInit);
    EXPECT_EQ(OrdinarySpawns(45), (std::vector<int>{15, 30, 45}));
}

struct StartUpCase {
    const char* what;
    int spawnsBefore;      // ordinary spawns before start-up completes
    bool hasAdAtFirst;     // whether the service has an ad at the first chance
    std::vector<int> shown;  // spawns after start-up (counted on from the ones before) that bring it
};

TEST_F(AdsControllerUpdTest, SpawnsBeforeStartUpCountAndAMissingAdSkipsItsTurn) {
    for (const StartUpCase& c : {StartUpCase{"start-up after 20 spawns: the next is the 30th", 20, true, {30, 45}},
                                 StartUpCase{"no ad at the 15th: the next chance is the 30th", 0, false, {30, 45}},
                                 StartUpCase{"14 before, the 15th is right after start-up", 14, true, {15, 30, 45}}}) {
        SCOPED_TRACE(c.what);
        Restart();
        EXPECT_TRUE(OrdinarySpawns(c.spawnsBefore).empty()) << "nothing shows before start-up";
        PastStartUp();
        std::vector<int> shown;
        for (int i = c.spawnsBefore + 1; i <= 45; ++i) {
            Ads().SetHasAd(c.hasAdAtFirst || i > 15);
            for (int at : OrdinarySpawns(1)) shown.push_back(i + at - 1);
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(AdsControllerUpdTest, AnAdvertisedItemBringsTheCardAtOnceWithoutMovingTheCount) {
    game::EventBus::Of(Context()).OnSpawnAdsItem.Invoke();
    EXPECT_FALSE(Ads().IsShowing()) << "not before start-up";
    PastStartUp();
    OrdinarySpawns(3);
    const int left = Pacer().ItemBeforeAdvert();
    // The rifle's inventory button is an advertised one: a real spawn of it.
    Screen("Inventory").GetComponent<game::InventoryItem>()->OnClickCategory(&Screen("Inventory/Scroll/Pages/Weapons"));
    Frames(1);
    events.clear();
    Drag(Centre("Inventory/Scroll/Pages/Weapons/Rifle"), sceneSpot);
    Release();
    ASSERT_EQ(Made("Rifle").size(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"OnSpawnItem", "OnSpawnAdsItem"}));
    EXPECT_TRUE(Ads().IsShowing());
    EXPECT_EQ(Pacer().ItemBeforeAdvert(), left);
    Ads().Close();
    Ads().SetHasAd(false);
    game::EventBus::Of(Context()).OnSpawnAdsItem.Invoke();
    EXPECT_FALSE(Ads().IsShowing()) << "none ready, none shown";
}

TEST_F(AdsControllerUpdTest, TheCountRunsOnAcrossSceneLoadsAndTheCardDoesNotStopTheGame) {
    PastStartUp();
    OrdinarySpawns(10);
    Load("Play");
    Frames(2);
    EXPECT_EQ(Pacer().ItemBeforeAdvert(), 5);
    EXPECT_EQ(OrdinarySpawns(5), (std::vector<int>{5}));

    game::EventBus::Of(Context()).OnSpawnAdsItem.Invoke();
    ASSERT_TRUE(Ads().IsShowing());
    testsupport::LiveRef<ka::SceneObject> crate = Spawn("Crate", {0, 8});
    const float startY = crate->GetTransform().Position().y;
    Seconds(0.5f);
    EXPECT_LT(crate->GetTransform().Position().y, startY - 0.5f) << "the scene runs on under the card";
}

TEST_F(AdsControllerUpdTest, TheBadgeCountsTheLastSpawnsDownToAdAndNeverShowsZero) {
    EXPECT_FALSE(Badge().ActiveSelf());
    OrdinarySpawns(12);
    EXPECT_FALSE(Badge().ActiveSelf()) << "before start-up the badge keeps its state from the template";
    PastStartUp();
    Load("Play");  // a new play screen after start-up reads the count when it starts
    Frames(1);
    EXPECT_EQ(Pacer().ItemBeforeAdvert(), 3);
    EXPECT_TRUE(Badge().ActiveSelf());
    EXPECT_EQ(BadgeText(), "2");
    std::vector<std::string> texts;
    for (int i = 0; i < 4; ++i) {
        OrdinarySpawns(1);
        texts.push_back(Badge().ActiveSelf() ? BadgeText() : "hidden");
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "Ad", "hidden", "hidden"}));
    OrdinarySpawns(10);
    EXPECT_EQ(BadgeText(), "3") << "shown from four spawns left";
    EXPECT_TRUE(Badge().ActiveSelf());
}

}  // namespace
