/*
 * Checks the text format for pixel pictures: what a source parses to, how errors are worded, and
 * that a picture survives being written as PNG and read back. Most tests pass the text straight to
 * the parser along with a made-up file name, which is used only in messages. The expected pixels
 * are 32-bit values with red in the highest byte and alpha in the lowest.
 */
#include "../../../tools/pixelart/PixelArtPng.h"
#include "../../../tools/pixelart/PixelArtSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ka {
namespace {

// The sources write this colour as ff0000; six digits mean full opacity, so the parser must add ff
// as alpha.
constexpr uint32_t kRed = 0xff0000ffu;
constexpr uint32_t kGlass = 0x3366cc80u;
constexpr uint32_t kClear = 0x00000000u;

TEST(PixelArtSource, ParsesStillPictureWithCommentsAndHexForms)
{
    // '#' starts a comment at the beginning of a line but is an optional prefix before a colour.
    // Hex digits may be upper or lower case, and the blank line is not counted as a pixel row.
    PixelArtImage image = PixelArtSource::Parse(
        "# a tiny sign\n"
        "palette\n"
        "  r ff0000\n"
        "g #3366CC80\n"
        "\n"
        "r.g\n"
        "gr.\n",
        "sign.px");
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.frameCount, 1);
    EXPECT_EQ(image.At(0, 0), kRed);
    EXPECT_EQ(image.At(1, 0), kClear);
    EXPECT_EQ(image.At(2, 0), kGlass);
    EXPECT_EQ(image.At(0, 1), kGlass);
    EXPECT_EQ(image.At(2, 1), kClear);
}

TEST(PixelArtSource, FramesGoSideBySideAndScaleRepeatsPixels)
{
    // Each frame is 2x1 characters. Scale 2 makes it 4x2 pixels, and two frames side by side give
    // 8x2.
    PixelArtImage image = PixelArtSource::Parse(
        "scale 2\npalette\nr ff0000\nframe\nr.\nframe\n.r\n", "blink.px");
    ASSERT_EQ(image.frameCount, 2);
    ASSERT_EQ(image.width, 8);
    ASSERT_EQ(image.height, 2);
    // "r." doubles to two red and two clear pixels, ".r" to two clear and two red. Both pixel rows
    // are the same because the scale also repeats downwards.
    const uint32_t expected[] = {kRed, kRed, kClear, kClear, kClear, kClear, kRed, kRed};
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(image.At(x, 0), expected[x]) << "x " << x;
        EXPECT_EQ(image.At(x, 1), expected[x]) << "x " << x;
    }
}

struct BadSource {
    const char* text;
    const char* message;  // the whole message, so file and line are checked too
};

class PixelArtSourceErrors : public testing::TestWithParam<BadSource> {};

TEST_P(PixelArtSourceErrors, NamesFileAndLine)
{
    try {
        PixelArtSource::Parse(GetParam().text, "bad.px");
        // Reached only if the parser accepts the text. Another type of exception is not caught
        // below and fails the test as well.
        FAIL() << "parsed without error";
    } catch (const PixelArtError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

// Lines count from 1 and include the palette and the directives. A wrong frame size shows only
// when the frame is complete, so it is reported at that frame's last row; a source without rows is
// reported at its last line.
INSTANTIATE_TEST_SUITE_P(
    Cases, PixelArtSourceErrors,
    testing::Values(
        BadSource{"palette\nr ff0000\nr.\nrq\n", "bad.px:4: unknown palette character 'q' in column 2"},
        BadSource{"palette\nr ff0000\nrr\nr\n", "bad.px:4: row is 1 pixels wide, the rows above are 2"},
        BadSource{"palette\nr ff00\nr\n", "bad.px:2: colour of 'r' must be RRGGBB or RRGGBBAA hex, got \"ff00\""},
        BadSource{"palette\nr ff0000\nr 00ff00\nr\n", "bad.px:3: palette character 'r' is defined twice"},
        BadSource{"palette\n. ff0000\n", "bad.px:2: '.' is always transparent and cannot be redefined"},
        BadSource{"scale 0\n..\n", "bad.px:1: scale must be a whole number from 1 to 16, got \"0\""},
        BadSource{"palette\nr ff0000\nframe\nrr\nframe\nr\n", "bad.px:6: frame is 1x1, the first frame is 2x1"},
        BadSource{"palette\nr ff0000\n", "bad.px:2: no pixel rows"}));

TEST(PixelArtSource, MissingFileIsNamed)
{
    try {
        PixelArtSource::Load("/nonexistent/ghost.px");
        FAIL() << "loaded a missing file";
    } catch (const PixelArtError& error) {
        EXPECT_STREQ(error.what(), "/nonexistent/ghost.px: cannot open file");
    }
}

TEST(PixelArtSource, SurvivesRoundTripThroughPng)
{
    // Covers an opaque, a half-transparent and a clear pixel in each row, in a different order, so
    // swapped rows or columns would show.
    PixelArtImage source = PixelArtSource::Parse("palette\nr ff0000\ng 3366cc80\nrg.\n.gr\n", "tiny.px");
    std::string path = (std::filesystem::temp_directory_path() / "ka_pixelart_round_trip.png").string();
    PixelArtPng::Save(source, path);
    PixelArtImage loaded = PixelArtPng::Load(path);
    // Removed before the first assertion, since a failing ASSERT leaves the test at once and would
    // leave the file behind.
    std::filesystem::remove(path);
    ASSERT_EQ(loaded.width, source.width);
    ASSERT_EQ(loaded.height, source.height);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            uint32_t want = source.At(x, y);
            uint32_t got = loaded.At(x, y);
            // Fully clear pixels may come back with any colour; only their alpha matters.
            if ((want & 0xffu) == 0) {
                EXPECT_EQ(got & 0xffu, 0u) << x << "," << y;
            } else {
                EXPECT_EQ(got, want) << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace ka
