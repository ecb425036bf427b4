// A pace of 0 in the data would divide by zero at the first spawn; the pacer takes it as 1 instead,
// so every ordinary spawn after start-up brings the card.
#include <vector>

#include "engine/platform/LocalAdService.h"
#include "game/ads/AdsControllerUpd.h"
#include "game/core/EventBus.h"
#include "support/GameTest.h"

namespace {

class AdsPace : public testsupport::GameTest {
protected:
    std::filesystem::path Overlay() const override { return KA_TEST_DIR "/game/ui/assets"; }
};

TEST_F(AdsPace, APaceBelowOneIsTakenAsOneAndEveryOrdinarySpawnBringsTheCard) {
    Load("PlayAdEverySpawn");
    Frames(2);
    auto& ads = static_cast<ka::LocalAdService&>(Context().Get<ka::AdService>());
    Seconds(static_cast<float>(ka::LocalAdService::StartUpSeconds) + 0.2f);
    ASSERT_NE(game::AdsControllerUpd::Instanse, nullptr);
    ASSERT_TRUE(game::AdsControllerUpd::Instanse(Context())->IsInit);
    for (int spawn = 1; spawn <= 3; ++spawn) {
        game::EventBus::Of(Context()).OnSpawnDefaultItem.Invoke();
        EXPECT_TRUE(ads.IsShowing()) << "spawn " << spawn;
        ads.Close();
    }
}

}  // namespace
