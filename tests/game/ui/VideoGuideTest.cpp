// The video guide on the real play screen: it opens by itself on the first run and never again,
// steps round its pages in a ring with title, clip and dots following, and moves on real time
// whether the game is paused or slowed.
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "game/menus/OverlayMotion.h"
#include "game/menus/VideoGuide.h"
#include "game/ui/PlayFixture.h"
#include "support/LiveRef.h"

namespace {

using game::OverlayMotion;

class VideoGuideTest : public testsupport::PlayFixture {
protected:
    // Must match the dots on the screen, Dot0 to Dot5, and the length of the ring that the
    // stepping test walks round.
    static constexpr int pages = 6;

    game::VideoGuide& TheGuide() { return *Screen("Guide").GetComponent<game::VideoGuide>(); }
    // Looks at the guide's own switch and ignores its parents, unlike a check of the whole
    // hierarchy.
    bool GuideShown() { return Screen("Guide").ActiveSelf(); }
    float PanelY() { return Rect("Guide/Panel").AnchoredPosition().y; }
    std::string Title() { return Screen("Guide/Panel/Title").GetComponent<ka::Text>()->GetText(); }
    ka::VideoPlayer& Player() { return *Screen("Guide/Panel/Video").GetComponent<ka::VideoPlayer>(); }
    float PictureAlpha() { return Screen("Guide/Panel/Video").GetComponent<ka::RawImage>()->GetColor().a; }
    // Which dot shows the current-page picture.
    std::vector<int> CurrentDots() {
        // Collects every match instead of stopping at the first, so comparing with a single index
        // fails both when no dot is lit and when two are.
        std::vector<int> out;
        for (int i = 0; i < pages; ++i)
            if (Screen("Guide/Panel/Dots/Dot" + std::to_string(i)).GetComponent<ka::Image>()->SpriteName() == "ui/dot_current")
                out.push_back(i);
        return out;
    }
    // Seventeen frames are about 0.28 s, enough for a panel to finish moving in or out.
    void Motion() { Frames(17); }
    // The guide's button sits in the pause menu, so the menu has to open and come to rest before
    // that button can be tapped.
    void OpenGuide() {
        TapElement("MenuButton");
        Motion();
        TapElement("MenuPause/Panel/Guide");
        Motion();
    }
    // A fresh start of the game on the same stored settings.
    void Restart() {
        // The old game is taken down before a new one is set up. The framework's own teardown at
        // the end of the test then matches the last setup.
        PlayFixture::TearDown();
        PlayFixture::SetUp();
    }
};

TEST_F(VideoGuideTest, TheFirstRunOpensTheGuideOnceAndItStaysClosedAfterARestart) {
    // The flag has to be stored before the scene loads, since the loaded scene decides by it
    // whether to open the guide.
    Context().Get<ka::KeyValueStore>().SetInt("FIRSTTIME", 1);
    Load("Play");
    Frames(2);
    EXPECT_TRUE(GuideShown());
    EXPECT_EQ(TheGuide().Index(), 0);
    // The fallback is 1, so a missing key would fail here: the guide must really have written 0.
    EXPECT_EQ(Context().Get<ka::KeyValueStore>().GetInt("FIRSTTIME", 1), 0);
    Motion();
    EXPECT_FLOAT_EQ(PanelY(), OverlayMotion::ShownY);
    TapElement("Guide/Panel/Close");
    Motion();
    EXPECT_FALSE(GuideShown());

    Load("Play");
    Frames(2);
    EXPECT_FALSE(GuideShown()) << "another play scene in the same run";
    // GameTest marks every start as a returning player; a restart here must keep what was stored.
    Context().Get<ka::KeyValueStore>().Save();
    // Destroys the old runtime before the new one is built. Assigning the new one directly would
    // construct it while the old one was still alive.
    runtime.reset();
    runtime = std::make_unique<ka::Runtime>([] {
        ka::RuntimeOptions options;
        options.headless = true;
        options.gameTypes = game::RegisterGameTypes;
        options.dataFolder = testsupport::DataFolder();
        return options;
    }());
    EXPECT_EQ(Context().Get<ka::KeyValueStore>().GetInt("FIRSTTIME", 1), 0) << "stored across a restart";
    Load("Play");
    Frames(2);
    EXPECT_FALSE(GuideShown());
}

TEST_F(VideoGuideTest, PagesStepInARingWithTitleClipAndDotsFollowing) {
    OpenGuide();
    ASSERT_TRUE(GuideShown());
    EXPECT_EQ(TheGuide().Index(), 0);
    EXPECT_EQ(Title(), "Spawn and drag");
    EXPECT_EQ(Player().ClipName(), "GuideSpawn");
    EXPECT_TRUE(Player().IsPlaying());
    EXPECT_EQ(CurrentDots(), std::vector<int>{0});

    // Six steps right from page 0 give 1 to 5 and then wrap to 0. There is no Motion() between the
    // taps, so index, clip and dots must follow a step without waiting for its animation.
    std::vector<int> right;
    std::vector<std::string> clips;
    for (int i = 0; i < pages; ++i) {
        TapElement("Guide/Panel/Right");
        right.push_back(TheGuide().Index());
        clips.push_back(Player().ClipName());
        EXPECT_EQ(CurrentDots(), std::vector<int>{TheGuide().Index()});
        EXPECT_TRUE(Player().IsPlaying());
    }
    EXPECT_EQ(right, (std::vector<int>{1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(clips, (std::vector<std::string>{"GuidePinch", "GuideSelect", "GuideItemMenu", "GuideConnections", "GuideSlowMotion",
                                                  "GuideSpawn"}));

    TapElement("Guide/Panel/Left");
    // One step left from 0 gives 5, and the next gives 4, so only the first of them wraps.
    EXPECT_EQ(TheGuide().Index(), pages - 1) << "left from the first page wraps to the last";
    EXPECT_EQ(Title(), "Slow motion and pause");
    TapElement("Guide/Panel/Left");
    EXPECT_EQ(TheGuide().Index(), pages - 2);

    // The picture blinks out and back in over each step.
    Motion();
    // Two waits make 34 frames, about 0.57 s, which must cover both the fade out and the fade back
    // in of the last step.
    Motion();
    EXPECT_NEAR(PictureAlpha(), 1.0f, 1e-4);

    // Closing and opening again starts at the first page.
    TapElement("Guide/Panel/Close");
    // The clip stops with the tap, while the panel still has its way out to go.
    EXPECT_FALSE(Player().IsPlaying());
    Motion();
    EXPECT_FALSE(GuideShown());
    EXPECT_FLOAT_EQ(PanelY(), OverlayMotion::HiddenY);
    // The pause menu is still open behind the guide, so its button can be tapped directly. The
    // guide was closed on page 4, so index 0 shows a real reset.
    TapElement("MenuPause/Panel/Guide");
    EXPECT_EQ(TheGuide().Index(), 0);
    EXPECT_EQ(Title(), "Spawn and drag");
}

TEST_F(VideoGuideTest, TheGuideMovesAtFullSpeedWhenTheGameIsPausedOrSlowed) {
    // At scale 0 game time stands still, and at 0.05 seventeen frames give only 0.014 s of it.
    // Motion that keeps pace at all three scales cannot depend on game time.
    for (float scale : {0.0f, 0.05f, 1.0f}) {
        SCOPED_TRACE(scale);
        // Gives each scale a closed guide to start from; otherwise the second round would find the
        // panel already at ShownY.
        Restart();
        Time().SetTimeScale(scale);
        TheGuide().ShowGuide();
        Frames(8);
        // HiddenY is the larger value, so the panel comes down from above. After 8 of the 17
        // frames it must have left one end and not reached the other.
        EXPECT_GT(PanelY(), OverlayMotion::ShownY);
        EXPECT_LT(PanelY(), OverlayMotion::HiddenY) << "half way";
        Frames(9);
        EXPECT_FLOAT_EQ(PanelY(), OverlayMotion::ShownY);
        EXPECT_NEAR(PictureAlpha(), 1.0f, 1e-4);
        // The clip's position is noted first and compared half a second later, so playback that
        // had frozen would show the same frame.
        const int frame = Player().Frame();
        Seconds(0.5f);
        EXPECT_GT(Player().Frame(), frame) << "the clip plays on real time";
    }
}

// A guide of one page, from a test template beside the play screen.
class OnePageGuideTest : public VideoGuideTest {
protected:
    // Points the fixture at the folder that holds the one-page template spawned below.
    std::filesystem::path Overlay() const override { return KA_TEST_DIR "/game/ui/assets"; }
};

TEST_F(OnePageGuideTest, SteppingEitherWayReplaysTheOnlyPage) {
    testsupport::LiveRef<ka::SceneObject> object = Spawn("OnePageGuide", {0, 0});
    ASSERT_NE(object, nullptr);
    auto& guide = *object->GetComponent<game::VideoGuide>();
    auto& player = *object->Find("Panel/Video")->GetComponent<ka::VideoPlayer>();
    guide.ShowGuide();
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "left");
        Seconds(0.5f);
        // The clip must have moved on before the step, or finding frame 0 afterwards would prove
        // nothing.
        ASSERT_GT(player.Frame(), 0);
        // With one page, a step either way wraps from 0 to 0. The replay therefore has to happen
        // even though the index does not change.
        if (right) guide.OnClickRight();
        else guide.OnClickLeft();
        EXPECT_EQ(guide.Index(), 0);
        EXPECT_EQ(player.Frame(), 0) << "from its start";
        EXPECT_TRUE(player.IsPlaying());
        EXPECT_EQ(object->Find("Panel/Dot")->GetComponent<ka::Image>()->SpriteName(), "ui/dot_current");
    }
}

}  // namespace
