/*
 * Checks how settings are read, limited, saved and carried over from scene to scene and from one
 * run to the next. Settings keeps its values in the key-value store, and the tests open a second
 * store on the same data folder to see what really reached the disk. The Settings object outlives
 * a scene change together with its cached values. A test that needs the store read afresh must
 * therefore destroy that object before loading a scene, or start the game as a new process.
 */
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "CoreFixture.h"

namespace game {
namespace {

using SettingsTest = CoreTest;

TEST_F(SettingsTest, AFreshStoreReadsEveryDefaultFromTheTemplate) {
    Settings& s = *Settings::Instanse(Context());
    // The fixture has deleted all five keys, so these values can only come from the template.
    EXPECT_TRUE(s.IsFirstTimePlay());
    EXPECT_FLOAT_EQ(s.ZoomSensativity(), 1.5f);
    EXPECT_FLOAT_EQ(s.ScaleTime(), 0.25f);
    EXPECT_FLOAT_EQ(s.Sound(), 0.8f);
    EXPECT_TRUE(s.PostProcessing());
}

TEST_F(SettingsTest, EveryWriteIsStoredAndSavedAtOnce) {
    Settings& s = *Settings::Instanse(Context());
    s.SetSound(0.3f);
    s.SetScaleTime(0.5f);
    s.SetZoomSensativity(2.0f);
    s.SetPostProcessing(false);
    s.SetIsFirstTimePlay(false);
    EXPECT_FALSE(s.PostProcessing()) << "read back from the store on every call";
    ka::KeyValueStore onDisk(testsupport::DataFolder());
    EXPECT_FLOAT_EQ(onDisk.GetFloat("SOUND"), 0.3f);
    EXPECT_FLOAT_EQ(onDisk.GetFloat("SCALETIME"), 0.5f);
    EXPECT_FLOAT_EQ(onDisk.GetFloat("ZOOMSENSATIVITY"), 2.0f);
    // The fallback is 1, so a key that was never written would read 1 and fail instead of passing
    // as a stored false.
    EXPECT_EQ(onDisk.GetInt("PP", 1), 0);
    EXPECT_EQ(onDisk.GetInt("FIRSTTIME", 1), 0);
}

TEST_F(SettingsTest, ALaterSceneKeepsTheFirstInstanceAndItsCache) {
    Settings* first = Settings::Instanse(Context());
    first->SetSound(0.42f);
    Load("CoreTestAgain");
    Frames(2);
    EXPECT_EQ(Settings::Instanse(Context()), first);
    EXPECT_FLOAT_EQ(Settings::Instanse(Context())->Sound(), 0.42f);
    EXPECT_FLOAT_EQ(Settings::Instanse(Context())->StartScaleTime, 0.25f);
    EXPECT_EQ(Context().FindComponents<Settings>().size(), 1u) << "the copy removed itself";
}

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

struct OutOfRange {
    const char* key;
    float value;
    // A pointer to the getter lets one loop check settings that are read through different
    // methods.
    float (Settings::*read)() const;
    float expected;  // clamped into range; the template's start value for no number at all
};

// The store keeps NaN and infinity as they were set; a hand-edited or damaged file can hold
// anything. None of it may reach the camera or the clock, and it is said on one start only.
TEST_F(SettingsTest, StoredValuesOutsideTheirRangeAreClampedAndSavedWithOneLineEach) {
    // Infinity is not treated as a very large number: it gives the start value 1.5, while the
    // finite 7 and 1e30 go to the upper limit 1 and -2 goes to 0.
    const OutOfRange cases[] = {
        {"ZOOMSENSATIVITY", nan, &Settings::ZoomSensativity, 1.5f},
        {"ZOOMSENSATIVITY", inf, &Settings::ZoomSensativity, 1.5f},
        {"ZOOMSENSATIVITY", -2, &Settings::ZoomSensativity, 0},
        {"SCALETIME", -inf, &Settings::ScaleTime, 0.25f},
        {"SCALETIME", 7, &Settings::ScaleTime, 1},
        {"SOUND", 1e30f, &Settings::Sound, 1},
    };
    for (const OutOfRange& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.value));
        // Written straight to the store, since the setters of Settings would not let such a value
        // through.
        Context().Get<ka::KeyValueStore>().SetFloat(c.key, c.value);
        // Two starts for each value: the first corrects it and reports one line, the second finds
        // the corrected value and says nothing.
        for (const std::size_t expectedLines : {1u, 0u}) {
            // Without this the surviving instance would keep its cache through the load and the
            // bad value would not be read.
            Settings::Instanse(Context())->Object().Destroy();
            Frames(1);
            testing::internal::CaptureStderr();
            Load("CoreTest");
            Frames(1);
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_FLOAT_EQ((Settings::Instanse(Context())->*c.read)(), c.expected);
            size_t lines = 0;
            // Counts how often the key is named, which stands for the number of lines. Each search
            // resumes one character past the last hit.
            for (size_t at = said.find(c.key); at != std::string::npos; at = said.find(c.key, at + 1)) ++lines;
            EXPECT_EQ(lines, expectedLines) << said;
        }
        EXPECT_FLOAT_EQ(ka::KeyValueStore(testsupport::DataFolder()).GetFloat(c.key), c.expected) << "saved back";
        // Several cases share a key, so each one clears its own before the next begins.
        Context().Get<ka::KeyValueStore>().DeleteKey(c.key);
    }
}

TEST_F(SettingsTest, ValuesFromTheSlidersStayInRangeAndNaNChangesNothing) {
    Settings& s = *Settings::Instanse(Context());
    // 2 differs from the default 1.5, so the checks can tell a refused value from a reset to the
    // default.
    s.SetZoomSensativity(2);
    s.SetZoomSensativity(nan);
    EXPECT_FLOAT_EQ(s.ZoomSensativity(), 2);
    s.SetZoomSensativity(inf);
    EXPECT_FLOAT_EQ(s.ZoomSensativity(), 2) << "infinity is no number a slider gives either";
    s.SetSound(5);
    EXPECT_FLOAT_EQ(s.Sound(), 1);
    s.SetScaleTime(-1);
    EXPECT_FLOAT_EQ(s.ScaleTime(), 0);
    EXPECT_FLOAT_EQ(ka::KeyValueStore(testsupport::DataFolder()).GetFloat("SOUND"), 1) << "what is stored is in range";
}

TEST_F(SettingsTest, AChangedValueSurvivesARestartOfTheGame) {
    Settings::Instanse(Context())->SetSound(0.35f);
    const std::filesystem::path dir = testsupport::DataFolder() / "restart";
    std::filesystem::create_directories(dir);
    const std::filesystem::path scenario = dir / "scenario.json";
    const std::filesystem::path dump = dir / "dump.json";
    // The scenario loads the scene, waits, then writes the state of its objects to the dump file
    // that is parsed below.
    std::ofstream(scenario) << R"({"steps": [{"load": "CoreTest"}, {"wait": 2}, {"dump": ")" << dump.string() << R"("}]})";
    const std::string command = testsupport::GameCommand("--headless --assets " KA_TEST_DIR "/game/core/assets --scenario " +
                                                         scenario.string() + " 2>/dev/null");
    // The dump is read only after the second process has ended well.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const nlohmann::json state = nlohmann::json::parse(std::ifstream(dump));
    // No valid volume is negative, so -1 fails the check if the dump holds no Settings component.
    float sound = -1;
    for (const auto& object : state["objects"])
        for (const auto& component : object["components"])
            if (component["type"] == "Settings") sound = component["_cachedSound"].get<float>();
    EXPECT_FLOAT_EQ(sound, 0.35f);
}

}  // namespace
}  // namespace game
