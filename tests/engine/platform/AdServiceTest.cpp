/*
 * Runs the local ad service inside a headless runtime and follows an interstitial from start-up to
 * closing. The service moves on only as frames run, so the tests count frames, about sixty to a
 * second, and check the state on both sides of each deadline. Time scale is set to zero in places
 * to show that its waits go by real time. The card is an ordinary scene object named AdCard, which
 * lets the tests find it, raycast against it and press its button like any other interface.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/LocalAdService.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"

namespace ka {
namespace {

RuntimeOptions Headless() {
    RuntimeOptions options;
    options.headless = true;
    return options;
}

// The whole engine with the local service the runtime installs, as the app has it.
class LocalAds : public ::testing::Test {
protected:
    void Run(int frames) { rt.Loop().RunFrames(frames); }
    // Initialised and past start-up.
    void Start() {
        // Start-up takes about 60 frames, so 70 leave it finished with some to spare.
        ads.Initialize([] {});
        Run(70);
    }

    // Must stay declared before the reference below, which is taken out of this runtime's engine.
    // The cast there is unchecked; the first test confirms the type with a dynamic_cast.
    Runtime rt{Headless()};
    LocalAdService& ads = static_cast<LocalAdService&>(rt.GetEngine().Get<AdService>());
};

TEST_F(LocalAds, StartUpCompletesFromAFrameAboutASecondLaterEvenWhenPaused) {
    ASSERT_EQ(dynamic_cast<LocalAdService*>(rt.GetEngine().Find<AdService>()), &ads) << "the runtime has the local stand-in";
    rt.GetEngine().Time().SetTimeScale(0);
    int calls = 0;
    uint64_t calledOnFrame = 0;
    ads.Initialize([&] {
        ++calls;
        calledOnFrame = rt.GetEngine().Time().FrameCount();
    });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(ads.IsInterstitialReady());
    // Asking before start-up is over is ignored, not kept for later.
    ads.ShowInterstitial();
    EXPECT_FALSE(ads.IsShowing());

    const uint64_t start = rt.GetEngine().Time().FrameCount();
    // 55 frames stop short of the second and the 10 after them pass it, so the callback has to
    // fall in between.
    Run(55);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(ads.IsInterstitialReady());
    Run(10);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(static_cast<double>(calledOnFrame - start), 60, 1);
    EXPECT_TRUE(ads.IsInterstitialReady());
    Run(60);
    EXPECT_EQ(calls, 1);

    // Asked again once up, it still answers from a frame and not from inside the call.
    ads.Initialize([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    Run(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(LocalAds, WithoutAnAdToGiveShowingDoesNothing) {
    Start();
    ads.SetHasAd(false);
    EXPECT_FALSE(ads.IsInterstitialReady());
    ads.ShowInterstitial();
    Run(1);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(rt.GetEngine().Find("AdCard"), nullptr);
}

TEST_F(LocalAds, TheCardCoversTheScreenTakesTheTouchesAndItsCloseButtonRemovesIt) {
    // A scene button under the whole screen, to see whether touches get through.
    auto* canvas = rt.GetEngine().CreateObject("Scene");
    canvas->AddComponent<Canvas>();
    auto* under = rt.GetEngine().CreateObject("Under", canvas);
    auto* rect = under->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    under->AddComponent<Image>();
    int clicks = 0;
    under->AddComponent<Button>()->OnClick.Add([&] { ++clicks; });
    auto tap = [&](glm::vec2 at) {
        rt.Input().InjectTouch(0, TouchPhase::Down, at);
        Run(2);
        rt.Input().InjectTouch(0, TouchPhase::Up, at);
        Run(2);
    };
    Start();
    // The tap must count while no card is up, or the unchanged count further down would prove
    // nothing.
    tap({200, 200});
    ASSERT_EQ(clicks, 1);

    ads.ShowInterstitial();
    Run(1);
    ASSERT_TRUE(ads.IsShowing());
    EXPECT_FALSE(ads.IsInterstitialReady());
    SceneObject* card = ads.Card();
    ASSERT_NE(card, nullptr);
    const auto hits = rt.Interface().Raycast({640, 360});
    ASSERT_FALSE(hits.empty());
    // The front hit is the one that takes the touch; rfind at position 0 asks whether its path
    // starts with the card's name.
    EXPECT_EQ(hits.front().object->Path().rfind("AdCard/", 0), 0u) << hits.front().object->Path();
    EXPECT_FALSE(card->Find("Panel/Tip")->GetComponent<Text>()->GetText().empty());
    for (glm::vec2 corner : {glm::vec2{2, 2}, glm::vec2{1278, 718}})
        EXPECT_EQ(rt.Interface().Raycast(corner).front().object->Name(), "Backdrop");
    rt.Render().CaptureFrame("/tmp/ad_card.png");

    // One tap lands where the button answered before and one in the middle of the screen; neither
    // may reach the button or dismiss the card.
    tap({200, 200});
    tap({640, 360});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ads.IsShowing());

    // The close button waits a moment of real time, even with the game stopped under the card.
    rt.GetEngine().Time().SetTimeScale(0);
    EXPECT_FALSE(card->Find("Panel/Close")->ActiveSelf());
    // Nine frames have run since the card was asked for: one, then two taps of four. Taking off 12
    // therefore ends three frames before the delay is up, and the next four end one past it.
    Run(static_cast<int>(LocalAdService::CloseDelaySeconds * 60) - 12);
    EXPECT_FALSE(card->Find("Panel/Close")->ActiveSelf());
    Run(4);
    EXPECT_TRUE(card->Find("Panel/Close")->ActiveSelf());
    EXPECT_TRUE(ads.IsShowing());

    ASSERT_TRUE(rt.Interface().PressButton("AdCard/Panel/Close"));
    // The service stops showing at once, but the card's object is looked for only after another
    // frame.
    EXPECT_FALSE(ads.IsShowing());
    Run(1);
    EXPECT_EQ(rt.GetEngine().Find("AdCard"), nullptr);
    EXPECT_TRUE(ads.IsInterstitialReady());
    tap({200, 200});
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace ka
