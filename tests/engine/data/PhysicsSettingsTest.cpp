/*
 * Checks how physics.json turns into layer names and collision masks, and how a wrong file is
 * reported. The tests write the file, or leave it out, then load it through an asset database and
 * look at the settings or at the error thrown. The database keeps what it has loaded, so a test
 * that rewrites the file has to clear it before loading again.
 */
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "engine/core/reflection/LoadError.h"
#include "engine/data/PhysicsSettings.h"

namespace ka::test {
namespace {

class PhysicsSettingsFile : public DataFixture {
protected:
    // root belongs to the base class, so it is already set when this member is built from it.
    AssetDatabase assets{{root}};  // the test's folder alone: no shipped physics.json behind it
};

// A name's place in the list is its layer number, and empty entries hold their place: Wall is the
// ninth entry, hence 8, and Ghost the eleventh, hence 10. Layer 1 has no name but still gets a
// mask.
TEST_F(PhysicsSettingsFile, GivesTheLayerNamesAndTheMatrixOfOneFile) {
    Write("physics.json", R"({"layers": ["Default", "", "", "", "", "", "", "", "Wall", "", "Ghost"],
                              "collisions": {"Ghost": ["Wall"]}})");
    const auto settings = assets.Load<PhysicsSettings>(PhysicsSettings::File);
    const int wall = settings->layers.NameToLayer("Wall"), ghost = settings->layers.NameToLayer("Ghost");
    EXPECT_EQ(wall, 8);
    EXPECT_EQ(ghost, 10);
    EXPECT_EQ(settings->collisionMasks[static_cast<size_t>(ghost)], Layers::Bit(wall)) << "a listed layer meets its list";
    EXPECT_TRUE(settings->collisionMasks[static_cast<size_t>(wall)] & Layers::Bit(ghost)) << "both ways";
    EXPECT_FALSE(settings->collisionMasks[0] & Layers::Bit(ghost));
    EXPECT_EQ(settings->collisionMasks[1], ~static_cast<uint32_t>(Layers::Bit(ghost))) << "the rest meet all but the ghost";
    EXPECT_EQ(assets.Load<PhysicsSettings>(PhysicsSettings::File), settings) << "read once";
}

// A missing file is no error here: layer 0 is still called Default, an unknown name gives -1, and
// a mask with all 32 bits set lets every layer meet every other.
TEST_F(PhysicsSettingsFile, NoFileKeepsTheDefaults) {
    const auto settings = assets.Load<PhysicsSettings>(PhysicsSettings::File);
    EXPECT_EQ(settings->layers.NameToLayer("Default"), 0);
    EXPECT_EQ(settings->layers.NameToLayer("Wall"), -1);
    for (uint32_t mask : settings->collisionMasks) EXPECT_EQ(mask, 0xFFFFFFFFu);
}

struct BadSettings {
    std::string text;
    const char* key;       // the key the message names
    const char* expected;  // what it says was expected
};

TEST_F(PhysicsSettingsFile, AWrongFileIsOneLoadErrorNamingTheFileAndTheKey) {
    // The last text is joined from pieces because a plain literal would end at the NUL. What
    // stands before it is 23 characters of complete JSON, so a reader that stopped there would
    // accept the file; the NUL itself is column 24.
    const BadSettings cases[] = {
        {R"({"layers": "Default"})", "layers", "a list of at most 32 layer names"},
        {R"({"layers": ["Default", 3]})", "layers[1]", "a layer name"},
        {R"({"collisions": ["Wall"]})", "collisions", "{\"Layer\""},
        {R"({"collisions": {"Nowhere": []}})", "collisions.Nowhere", "a layer name"},
        {R"({"layers": ["Default", "Wall"], "collisions": {"Wall": "Default"}})", "collisions.Wall", "a list of layer names"},
        {R"({"layers": ["Default", "Wall"], "collisions": {"Wall": ["Default", "Sky"]}})", "collisions.Wall[1]", "\"Sky\""},
        // Once replaced by the defaults without a word, and a misspelt key ignored.
        {R"(["Default", "Wall"])", "physics.json: expected", "{\"layers\": [...], \"collisions\": {...}}, got [\"Default\""},
        {R"({"layers": ["Default", "Wall"], "colisions": {"Wall": []}})", "colisions", "unknown key; physics.json has layers and collisions"},
        {std::string(R"({"layers": ["Default"]})") + '\0' + R"(, "collisions": 3})", "line 1, column 24", "a NUL byte"},
    };
    for (const BadSettings& c : cases) {
        SCOPED_TRACE(c.text);
        Write("physics.json", c.text);
        assets.Clear();
        try {
            assets.Load<PhysicsSettings>(PhysicsSettings::File);
            // Reached when Load returns without throwing. The failure is recorded and the loop
            // goes on, so one accepted text doesn't hide the cases after it.
            ADD_FAILURE() << "accepted";
        } catch (const LoadError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("physics.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.key), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace ka::test
