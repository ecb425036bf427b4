/*
 * Plays short clips of plain colours on a raw image that fills a headless screen. The fixture
 * writes the clips, builds the canvas and advances the engine in steps of 25 ms; the tests then
 * read the player's frame, time and state, and in places the rendered pixels. Because each frame
 * has its own colour, a pixel tells which frame reached the screen. The last test builds its
 * player from JSON instead, to cover starting on awake.
 */
#include <gtest/gtest.h>

#include "ClipFixture.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/data/Template.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

namespace ka::test {
namespace {

const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white{1, 1, 1, 1};

// A screen covered by one raw image with a player on it; four frames at 10 per second.
class Player : public ClipFixture {
protected:
    Player() {
        // The JSON test finds its components by type name, so the types must be registered before
        // it builds its tree.
        RegisterEngineTypes(engine.Types());
        // Four frames at the default 10 per second last 0.4 seconds, and the clip loops.
        WriteSolidClip("Lights", {red, green, blue, white});
        // Two frames at 4 per second last half a second, without looping. The width of 16 tells
        // its texture from the first clip's.
        WriteSolidClip("Wide", {blue, red}, 16, 8, 4, false);
        auto* canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>()->ScaleMode = CanvasScaleMode::ConstantPixelSize;
        auto* screen = engine.CreateObject("Screen", canvas);
        auto* rect = screen->AddComponent<RectTransform>();
        // Anchors at opposite corners with no extra size stretch the image over the whole canvas,
        // so a pixel anywhere shows the clip.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        image = screen->AddComponent<RawImage>();
        player = screen->AddComponent<VideoPlayer>();
        player->SetClip("Lights");
    }

    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest count, so a quotient just below a whole number does not
        // lose a step. Run(0.3) makes 12 steps.
        for (int i = 0; i < static_cast<int>(seconds / 0.025 + 0.5); ++i) engine.Frame(0.025f);
    }

    // Declared before the renderer and the interface because their initialisers emplace them into
    // it. Roots() is usable here since the base fixture, with its folder, is already built.
    Engine engine{Roots()};
    Renderer& renderer = engine.Emplace<Renderer>(RendererOptions{.headless = true});
    Ui& ui = engine.Emplace<Ui>();
    RawImage* image = nullptr;
    VideoPlayer* player = nullptr;
};

TEST_F(Player, FramesAdvanceOnRealTimeEvenWhenTheGameIsPaused) {
    // Game time stands still from here, so any progress comes from real time.
    engine.Time().SetTimeScale(0);
    player->Play();
    Run(0.05);
    EXPECT_EQ(player->Frame(), 0);
    // 0.125 seconds in all, a quarter of the way through frame 1.
    Run(0.075);
    EXPECT_EQ(player->Frame(), 1);
    EXPECT_NEAR(player->Time(), 0.125, 1e-6);
    Run(0.1);
    EXPECT_EQ(player->Frame(), 2);
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(Player, AtTheEndALoopingPlayerStartsOverAndAnyOtherHoldsTheLastFrame) {
    struct Case {
        bool looping;
        double seconds;
        int frame;
        bool playing;
    };
    // The clip lasts 0.4 seconds, so looping for 0.45 lands 0.05 into the second round, on frame
    // 0, and 0.6 lands on frame 2. Without looping, both times hold frame 3 and the player stops.
    for (const Case& c : {Case{true, 0.45, 0, true}, Case{true, 0.6, 2, true}, Case{false, 0.45, 3, false},
                          Case{false, 2.0, 3, false}}) {
        SCOPED_TRACE(std::to_string(c.looping) + " after " + std::to_string(c.seconds));
        // Takes the player back to the start, so no case inherits the place of the one before.
        player->Stop();
        player->IsLooping = c.looping;
        player->Play();
        Run(c.seconds);
        EXPECT_EQ(player->Frame(), c.frame);
        EXPECT_EQ(player->IsPlaying(), c.playing);
    }
    // Played again after running out, it starts from the beginning.
    player->Play();
    Run(0.1);
    EXPECT_EQ(player->Frame(), 1);
}

TEST_F(Player, PauseKeepsThePlaceAndStopGoesBackToTheFirstFrame) {
    player->Play();
    Run(0.2);
    player->Pause();
    Run(0.3);
    EXPECT_EQ(player->Frame(), 2);
    EXPECT_FALSE(player->IsPlaying());
    player->Play();
    // Resumes from 0.2 seconds, so another 0.1 reaches frame 3; the pause itself counts for
    // nothing.
    Run(0.1);
    EXPECT_EQ(player->Frame(), 3);

    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Frame(), 0);
    EXPECT_EQ(player->Time(), 0);
    // No engine frame has run since Stop, so Stop itself must have put the first picture back into
    // the texture.
    EXPECT_EQ(player->FrameTexture()->GetPixel(0, 0), red);
    Run(0.3);
    EXPECT_EQ(player->Frame(), 0);
}

TEST_F(Player, TheRawImageShowsTheCurrentFrame) {
    player->Play();
    // A single short step puts the texture on screen while the clip is still on its first frame.
    engine.Frame(0.01f);
    ASSERT_EQ(image->GetTexture(), player->FrameTexture());
    EXPECT_EQ(renderer.PixelAt(640, 360), red);
    // 0.26 seconds in all, which is inside frame 2.
    Run(0.25);
    EXPECT_EQ(player->Frame(), 2);
    EXPECT_EQ(renderer.PixelAt(640, 360), blue);
    EXPECT_EQ(renderer.PixelAt(5, 5), blue);
}

TEST_F(Player, SetClipSwapsTheClipAndItsLoopingAndStartsItStopped) {
    player->Play();
    Run(0.2);
    player->SetClip("Wide");
    EXPECT_FALSE(player->IsPlaying());
    // Lights loops and Wide does not, so the flag must have come from the new clip.
    EXPECT_FALSE(player->IsLooping);
    EXPECT_EQ(player->Frame(), 0);
    EXPECT_EQ(player->FrameTexture()->Width(), 16);
    EXPECT_EQ(image->GetTexture(), player->FrameTexture());
    player->Play();
    // At 4 frames per second, 0.3 seconds is inside frame 1, the red one.
    Run(0.3);
    EXPECT_EQ(renderer.PixelAt(640, 360), red);

    // A clip that is not there leaves the player without one, quietly doing nothing.
    SetLogQuiet(true);
    player->SetClip("Missing");
    SetLogQuiet(false);
    EXPECT_EQ(player->Clip(), nullptr);
    player->Play();
    Run(0.1);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(Player, AClipSetInDataPlaysOnAwakeIntoItsTargetWithTheDesignersLooping) {
    ObjectBuilder builder(TemplateLibrary::Of(engine), "test.json");
    SceneObject* root = engine.Attach(builder.BuildTree(nlohmann::json::parse(R"(
        {"name": "Guide", "components": [{"type": "Canvas"}], "children": [
           {"name": "Image", "components": [{"type": "RectTransform"}, {"type": "RawImage"}]},
           {"name": "Player", "components": [
              {"type": "VideoPlayer", "Clip": "Wide", "Target": "Image", "IsLooping": true}]}]})"), ""));
    auto* late = root->Find("Player")->GetComponent<VideoPlayer>();
    // Checked before any engine frame: attaching the tree is enough to start it.
    EXPECT_TRUE(late->IsPlaying());
    // Wide's own file says not to loop; the component's data wins over it.
    EXPECT_TRUE(late->IsLooping);
    EXPECT_EQ(root->Find("Image")->GetComponent<RawImage>()->GetTexture(), late->FrameTexture());
    Run(0.55);  // past the end of its half second
    // 0.55 seconds is 0.05 into the second round. Without looping it would hold frame 1 and stop.
    EXPECT_EQ(late->Frame(), 0);
    EXPECT_TRUE(late->IsPlaying());
}

}  // namespace
}  // namespace ka::test
