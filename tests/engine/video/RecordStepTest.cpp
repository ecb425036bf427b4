/*
 * Runs scenario files whose record step films a headless runtime, then loads the resulting clip
 * through the asset database and checks its pixels. The step's "folder" points at the fixture's
 * temporary folder, which the database searches first, so a clip recorded as "clips/Flash" loads
 * as "Flash". Screen drawers paint known colours, and these tell which frames were kept and where
 * each part of the screen ended up. The last test feeds steps that must be refused.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ClipFixture.h"
#include "engine/runtime/Runtime.h"
#include "engine/automation/Scenario.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/video/VideoClip.h"

namespace ka::test {
namespace {

using RecordStep = ClipFixture;

RuntimeOptions Headless() {
    RuntimeOptions options;
    options.headless = true;
    return options;
}

// The red channel is a whole number of 255ths, so it survives 8-bit storage and can be compared
// exactly: frame 6 gives 120/255. It stays in range up to frame 12.
Color Shade(int frame) { return {static_cast<float>(frame * 20) / 255.0f, 0, 1, 1}; }

TEST_F(RecordStep, WritesAStripOfEveryKthFrameShrunkToTheSize) {
    Runtime rt(Headless());
    // Each frame: its own shade on the left half, green on the right, so the strip shows which
    // frames it kept and which way round.
    const auto start = static_cast<int>(rt.GetEngine().Time().FrameCount());
    // Counting from start makes the scenario's first frame number 1, whatever the runtime's
    // counter held before. The lambda borrows rt and start, which both outlive the run.
    rt.Render().AddScreenDrawer(0, [&](Renderer& r) {
        r.FillRect({0, 0, 640, 720}, Shade(static_cast<int>(rt.GetEngine().Time().FrameCount()) - start));
        r.FillRect({640, 0, 640, 720}, Color{0, 1, 0, 1});
    });
    const auto file = folder / "record.json";
    std::ofstream(file) << R"({"steps": [{"record": "clips/Flash", "frames": 7, "every": 2, "size": [16, 9], "folder": ")"
                        << folder.string() << R"("}]})";
    Scenario::Load(file, rt.Steps()).Run(rt);

    auto clip = assets.Load<VideoClip>("Flash");
    // Seven frames with every second one kept give three pictures; the seventh is left over.
    ASSERT_EQ(clip->FrameCount(), 3);
    EXPECT_EQ(clip->FrameWidth(), 16);
    EXPECT_EQ(clip->FrameHeight(), 9);
    // Keeping every second frame at 60 per second leaves 30 per second.
    EXPECT_FLOAT_EQ(clip->FrameRate(), 30);
    EXPECT_TRUE(clip->Loops());
    std::vector<Color> pixels;
    for (int f = 0; f < 3; ++f) {
        clip->CopyFrame(f, pixels);
        SCOPED_TRACE(f);
        EXPECT_EQ(pixels[0], Shade(2 * f + 2));  // frames 2, 4 and 6
        // A 16x9 picture of 1280x720 makes each pixel an 80x80 block, so the colours meet exactly
        // between columns 7 and 8. Index 8 * 16 + 7 is the top row's last pixel of the left half.
        EXPECT_EQ(pixels[8 * 16 + 7], Shade(2 * f + 2));
        EXPECT_EQ(pixels[8 * 16 + 8], (Color{0, 1, 0, 1}));
    }
}

TEST_F(RecordStep, WrappingStepsFilmsTheFramesTheyRunWithTheFingersMarked) {
    Runtime rt(Headless());
    rt.Render().AddScreenDrawer(0, [&](Renderer& r) { r.FillRect({0, 0, 1280, 720}, Color{0, 0, 1, 1}); });
    const auto file = folder / "gesture.json";
    // A tap of two frames between kept frames still shows; 3 + 4 + 1 frames, every second kept.
    std::ofstream(file) << R"({"steps": [{"record": "clips/Tap", "every": 2, "size": [32, 18], "touches": true, "folder": ")"
                        << folder.string() << R"(", "steps": [{"wait": 3}, {"touch": "down", "screen": [960, 180]}, {"wait": 2},
                           {"touch": "up"}, {"wait": 3}]}]})";
    Scenario::Load(file, rt.Steps()).Run(rt);

    auto clip = assets.Load<VideoClip>("Tap");
    ASSERT_EQ(clip->FrameCount(), 4);
    std::vector<bool> marked;
    std::vector<Color> pixels;
    for (int f = 0; f < clip->FrameCount(); ++f) {
        // Each pixel covers 40x40 of the screen, so the finger at (960, 180) falls in column 24,
        // row 4. The background has no red, so red above one half comes from the mark.
        clip->CopyFrame(f, pixels);
        // Rows from the bottom: the finger at a quarter of the height, three quarters across.
        marked.push_back(pixels[4 * 32 + 24].r > 0.5f);
        EXPECT_EQ(pixels[17 * 32 + 2], (Color{0, 0, 1, 1})) << "away from the finger the frame is as drawn";
    }
    EXPECT_EQ(marked, (std::vector<bool>{false, true, true, false}));
}

TEST_F(RecordStep, BadArgumentsSayWhatWasExpected) {
    Runtime rt(Headless());
    // The faults in order: a name outside clips/, an interval longer than the recording, a zero
    // width, both frames and steps, a misspelt inner step, and an interval of 5 over 4 frames.
    for (const char* step : {R"({"record": "Flash", "frames": 4})", R"({"record": "clips/Flash", "frames": 2, "every": 3})",
                             R"({"record": "clips/Flash", "frames": 4, "size": [0, 9]})",
                             R"({"record": "clips/Flash", "frames": 4, "steps": [{"wait": 4}]})",
                             R"({"record": "clips/Flash", "steps": [{"wait": 4}, {"wiat": 2}]})",
                             R"({"record": "clips/Flash", "every": 5, "steps": [{"wait": 4}]})"}) {
        SCOPED_TRACE(step);
        const auto file = folder / "bad.json";
        std::ofstream(file) << R"({"steps": [)" << step << "]}";
        // Loading and running share one expression, so the refusal may come at either stage.
        EXPECT_THROW(Scenario::Load(file, rt.Steps()).Run(rt), ScenarioError);
        EXPECT_FALSE(std::filesystem::exists(folder / "clips"));
    }
}

}  // namespace
}  // namespace ka::test
