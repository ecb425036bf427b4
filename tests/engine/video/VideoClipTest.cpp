/*
 * Writes clips into the temporary overlay, loads them by name through the asset database and
 * compares what comes back. Two layouts are covered: one strip cut into frames of a given size,
 * and a folder with one picture per frame. The remaining tests load broken descriptions and
 * pictures and check that the LoadError text points to the file at fault and says what is wrong
 * with it.
 */
#include <gtest/gtest.h>

#include "ClipFixture.h"
#include "engine/core/reflection/LoadError.h"
#include "engine/video/VideoClip.h"

namespace ka::test {
namespace {

using VideoClipFiles = ClipFixture;

// Channels of 0 and 1 become 0 and 255 in a file and come back unchanged, so the tests can compare
// colours for equality.
const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};

// Rows start at the bottom, so this is the bottom left pixel. That is enough to identify a frame
// of one colour, and in the folder test it also shows which way up the picture was read.
Color FirstPixel(const VideoClip& clip, int frame) {
    std::vector<Color> pixels;
    clip.CopyFrame(frame, pixels);
    return pixels.front();
}

TEST_F(VideoClipFiles, AWrittenStripReadsBackFrameByFrame) {
    // Size, rate and looping all differ from the helper's defaults, and width differs from height,
    // so a swapped or ignored value shows.
    WriteSolidClip("Lights", {red, green, blue}, 6, 4, 8, false);
    auto clip = assets.Load<VideoClip>("Lights");
    EXPECT_EQ(clip->Name(), "Lights");
    EXPECT_EQ(clip->FrameCount(), 3);
    EXPECT_EQ(clip->FrameWidth(), 6);
    EXPECT_EQ(clip->FrameHeight(), 4);
    EXPECT_FLOAT_EQ(clip->FrameRate(), 8);
    // Three frames at 8 per second last 0.375 seconds.
    EXPECT_DOUBLE_EQ(clip->Length(), 3.0 / 8);
    EXPECT_FALSE(clip->Loops());
    EXPECT_EQ(FirstPixel(*clip, 0), red);
    EXPECT_EQ(FirstPixel(*clip, 1), green);
    EXPECT_EQ(FirstPixel(*clip, 2), blue);
}

TEST_F(VideoClipFiles, FramesOfAFolderGoInNumberOrderAndRowsComeFromTheBottom) {
    // Each picture: the bottom row in the frame's colour, the rest black.
    auto picture = [&](const std::string& name, Color bottom) {
        VideoClipFrames one{4, 4, 1, true, {Solid(4, 4, Color::Black())}};
        const auto row = Solid(4, 1, bottom);
        // Solid gives four bytes per pixel, so the last 16 bytes are one row of four pixels. The
        // bytes run from the top row down, which makes that the bottom row.
        std::copy(row.begin(), row.end(), one.frames[0].end() - 16);
        WriteVideoClip(folder, name, one);
        std::filesystem::create_directories(folder / "clips/Walk");
        // The writer puts a picture straight into clips/, so it is moved into the folder that will
        // be read as a sequence.
        std::filesystem::rename(folder / ("clips/" + name + ".png"), folder / ("clips/Walk/" + name + ".png"));
    };
    // Written in reverse, and with numbers that sort differently as text: walk_1, walk_10, walk_2
    // would give red, blue, green.
    picture("walk_10", blue);
    picture("walk_2", green);
    picture("walk_1", red);
    WriteText("clips/Walk.json", R"({"frames": "clips/Walk", "frameRate": 5})");

    auto clip = assets.Load<VideoClip>("Walk");
    ASSERT_EQ(clip->FrameCount(), 3);
    // A picture read from the top down would give black here instead.
    EXPECT_EQ(FirstPixel(*clip, 0), red);
    EXPECT_EQ(FirstPixel(*clip, 1), green);
    EXPECT_EQ(FirstPixel(*clip, 2), blue);
    // Walk.json says nothing about looping, so this is the default.
    EXPECT_TRUE(clip->Loops());
}

TEST_F(VideoClipFiles, BadFilesNameTheFileAndWhatWasExpected) {
    WriteSolidClip("Strip", {red, green}, 8, 8);  // 16x8
    struct Case {
        const char* json;        // null: no clips/Bad.json at all
        const char* file;        // named in the message
        const char* expected;    // part of the message
    };
    // Frames must fill the strip exactly: 16 pixels do not divide into widths of 6. The rate 1e39
    // is a valid JSON number but is larger than a float can hold.
    const Case cases[] = {
        {nullptr, "clips/Bad.json", ""},
        {R"({"frames": "clips/Strip.png", )", "clips/Bad.json", "line"},
        {R"({"frameRate": 12})", "clips/Bad.json", "frames"},
        {R"({"frames": "clips/None.png", "frameWidth": 8, "frameHeight": 8})", "clips/Bad.json", "no picture clips/None.png"},
        {R"({"frames": "clips/Strip.png", "frameWidth": 6, "frameHeight": 8})", "clips/Bad.json", "side by side"},
        {R"({"frames": "clips/Strip.png", "frameWidth": 8})", "clips/Bad.json", "frameHeight"},
        {R"({"frames": "clips/Strip.png", "frameWidth": 8, "frameHeight": 8, "frameRate": 0})", "clips/Bad.json", "frameRate"},
        {R"({"frames": "clips/Strip.png", "frameWidth": 8, "frameHeight": 8, "fps": 3})", "clips/Bad.json", "fps: unknown key"},
        {R"({"frames": "clips/Nowhere"})", "clips/Bad.json", "no pictures in the folder"},
        {R"({"frames": "../secret.png", "frameWidth": 8, "frameHeight": 8})", "clips/Bad.json", "no picture"},
        // Read as 0 (a division by zero) or as 8 (2^32 + 8) before the check came before the narrowing.
        {R"({"frames": "clips/Strip.png", "frameWidth": 4294967296, "frameHeight": 8})", "clips/Bad.json", "frameWidth"},
        {R"({"frames": "clips/Strip.png", "frameWidth": 4294967304, "frameHeight": 8})", "clips/Bad.json", "from 1 to 1024"},
        {R"({"frames": "clips/Strip.png", "frameWidth": 8, "frameHeight": 5000})", "clips/Bad.json", "frameHeight"},
        {R"({"frames": "clips/Strip.png", "frameWidth": 8, "frameHeight": 8, "frameRate": 1e39})", "clips/Bad.json", "frameRate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json ? c.json : "(missing)");
        // Clears the previous round's file so the null case really finds none; removing a file
        // that is not there is no error. The same name is loaded each round, so a failed load must
        // not be remembered.
        std::filesystem::remove(folder / "clips/Bad.json");
        if (c.json) WriteText("clips/Bad.json", c.json);
        // Any exception other than LoadError escapes and fails the test. ADD_FAILURE records the
        // failure and lets the remaining cases run.
        try {
            assets.Load<VideoClip>("Bad");
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.file), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
}

TEST_F(VideoClipFiles, APictureThatIsNotAPngIsNamed) {
    WriteText("clips/Broken.png", "not a picture");
    // The description itself is valid, so the picture is what stops the load.
    WriteText("clips/Broken.json", R"({"frames": "clips/Broken.png", "frameWidth": 8, "frameHeight": 8})");
    try {
        assets.Load<VideoClip>("Broken");
        ADD_FAILURE() << "loaded";
    } catch (const LoadError& error) {
        // Looks for the picture's name with its extension, because a message naming just
        // Broken.json would not tell which file to repair.
        EXPECT_NE(std::string(error.what()).find("Broken.png"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace ka::test
