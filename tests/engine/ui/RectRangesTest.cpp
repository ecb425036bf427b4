/*
 * Checks the limits on a RectTransform's numbers from both sides. Values beyond them must be
 * refused while the tree is built, with an error that names the file, the field and the allowed
 * range. Values exactly at them must load and still give finite corners when rectangles are
 * nested. Widening a range therefore touches both the table of refused values and the nested
 * layout.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/core/reflection/LoadError.h"
#include "engine/ui/RectTransform.h"

namespace ka {
namespace {

// The value is JSON text pasted into the document, and `expected` is a fragment of the error
// message.
struct RangeCase {
    const char* field;
    const char* value;  // JSON
    const char* expected;
};

// A value past the float's reach is refused as no number at all; these are numbers out of range.
const RangeCase outOfRange[] = {
    {"AnchorMin", "[3.4e38, 0]", "from 0.0 to 1.0"},
    {"AnchorMin", "[0, -0.01]", "from 0.0 to 1.0"},
    {"AnchorMax", "[-3.4e38, 1]", "from 0.0 to 1.0"},
    {"AnchorMax", "[1.01, 1]", "from 0.0 to 1.0"},
    {"Pivot", "[0.5, 2.5]", "from -1.0 to 2.0"},
    {"Pivot", "[-1e9, 0.5]", "from -1.0 to 2.0"},
    {"AnchoredPosition", "[100001, 0]", "from -100000.0 to 100000.0"},
    {"AnchoredPosition", "[0, -3.4e38]", "from -100000.0 to 100000.0"},
    {"SizeDelta", "[3.4e38, 10]", "from -100000.0 to 100000.0"},
    {"SizeDelta", "[10, -200000]", "from -100000.0 to 100000.0"},
};

using RectRanges = UiFixture;

TEST_F(RectRanges, ValuesOutsideTheirRangeAreRefusedByFileAndField) {
    for (const RangeCase& c : outOfRange) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value);
        const std::string json = R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Panel", "components": [{"type": "RectTransform", ")" +
                                 std::string(c.field) + "\": " + c.value + "}]}]}";
        // The path is only the name that errors carry; the tree itself comes from the string
        // above.
        ObjectBuilder builder(TemplateLibrary::Of(engine), "templates/Panel.json");
        try {
            builder.BuildTree(nlohmann::json::parse(json), "");
            ADD_FAILURE() << "accepted";
        } catch (const LoadError& e) {
            const std::string message = e.what();
            EXPECT_EQ(e.File(), "templates/Panel.json");
            // The place is given as a path through the JSON: Panel is the canvas's first child and
            // the RectTransform its first component, so a bad pivot reads
            // "children[0].components[0].Pivot".
            EXPECT_NE(e.Where().find("children[0].components[0]." + std::string(c.field)), std::string::npos)
                << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
}

// The ranges are what keeps layout finite: at their ends, nested three deep under a stretched
// parent, every corner is still a number.
TEST_F(RectRanges, TheirEndsLayOutFiniteEvenNested) {
    const std::string far = R"({"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "Pivot": [2, -1],
                                "AnchoredPosition": [100000, -100000], "SizeDelta": [100000, 100000]})";
    // The anchors are swapped, the minimum at 1 and the maximum at 0, so the span between them is
    // negative. Each anchor is within 0 to 1, so this loads.
    const std::string near = R"({"type": "RectTransform", "AnchorMin": [1, 1], "AnchorMax": [0, 0], "Pivot": [-1, 2],
                                 "AnchoredPosition": [-100000, 100000], "SizeDelta": [-100000, -100000]})";
    // The two extremes alternate, so each level works from a parent already pushed to the other
    // end.
    SceneObject* canvas = BuildCanvas(R"({"name": "A", "components": [)" + far + R"(], "children": [
        {"name": "B", "components": [)" + near + R"(], "children": [
          {"name": "C", "components": [)" + far + "]}]}]}");
    for (const char* path : {"A", "A/B", "A/B/C"}) {
        for (glm::vec2 corner : canvas->Find(path)->GetComponent<RectTransform>()->GetScreenCorners()) {
            EXPECT_TRUE(std::isfinite(corner.x) && std::isfinite(corner.y)) << path;
            // Finite alone would let huge numbers pass. Ten million is a hundred times the largest
            // offset allowed.
            EXPECT_LT(std::abs(corner.x) + std::abs(corner.y), 1e7f) << path;
        }
    }
}

}  // namespace
}  // namespace ka
