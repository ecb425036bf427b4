// The game binary following scenarios, as the tools and the video guide use it.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// How one run of the game ended: its exit code, or -1 when there is none, and all it wrote to
// stderr.
struct RunResult {
    int status;
    std::string errors;
};

// Runs the game as a separate process, once or more per test, with a temporary folder as its
// working directory, its settings folder and the place for its output. Tests write a scenario
// there, run it, and then read the exit status, the error text and the files left behind.
class ScenarioRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name together keep runs going on at the same time apart.
        dir = fs::temp_directory_path() / ("knockabout-scenario-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are used again, so a folder left by an earlier run could otherwise pass its
        // files off as this test's results.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }

    RunResult Knockabout(const std::string& arguments) {
        const fs::path errors = dir / "stderr.txt";
        // The cd makes relative paths in a scenario land in the test's folder. The dummy drivers
        // let SDL start without a display or a sound device, and stderr goes to a file because
        // std::system hands back only a status.
        const std::string command = "cd " + dir.string() + " && KNOCKABOUT_DATA_DIR=" + dir.string() + " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                                    KA_KNOCKABOUT_EXE + std::string(" ") + arguments + " 2>" + errors.string();
        const int raw = std::system(command.c_str());
        std::ostringstream text;
        text << std::ifstream(errors).rdbuf();
        // std::system returns a wait status, not an exit code, so the code has to be taken out of
        // it. -1 cannot be mistaken for an exit code, which is from 0 to 255.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
    }

    // Takes the bare JSON array of steps, wraps it as a whole scenario and runs it headless with
    // the tests' own assets.
    RunResult Scenario(const std::string& steps) {
        const fs::path file = Write("scenario.json", R"({"steps": )" + steps + "}");
        return Knockabout("--headless --assets " KA_TEST_DIR "/engine/automation/assets --scenario " + file.string());
    }

    std::string Out(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
};

TEST_F(ScenarioRun, TheSameScenarioGivesTheSameDumpTwice) {
    // The bodies start nearly above one another and turned, so their falls can meet, and any
    // difference between the runs has 120 frames in which to grow.
    const std::string steps = R"([{"load": "AutomationTest"},
        {"spawn": "Crate", "at": [0, 3], "rotation": 20}, {"spawn": "Ball", "at": [0.3, 5]},
        {"spawn": "Barrel", "at": [-0.4, 7], "rotation": -35},
        {"wait": 120}, {"dump": ")" + Out("dump.json") + R"("}])";
    ASSERT_EQ(Scenario(steps).status, 0);
    const fs::path first = dir / "first.json";
    // The second run has the same steps and writes to the same path, so the first dump is moved
    // out of its way.
    fs::rename(dir / "dump.json", first);
    ASSERT_EQ(Scenario(steps).status, 0);
    std::ostringstream a, b;
    a << std::ifstream(first).rdbuf();
    b << std::ifstream(dir / "dump.json").rdbuf();
    // The texts are compared, not parsed numbers, so even a difference in the last printed digit
    // fails.
    EXPECT_EQ(a.str(), b.str());

    const nlohmann::json dump = nlohmann::json::parse(a.str());
    // Exactly the frames of the wait: loading, spawning and dumping add none.
    EXPECT_EQ(dump["frame"], 120);
    // Three objects were spawned, so two belong to the scene. Those come first, which puts the
    // crate, spawned before the others, at index 2.
    ASSERT_EQ(dump["objects"].size(), 5u);
    const auto& crate = dump["objects"][2];
    EXPECT_EQ(crate["template"], "Crate");
    EXPECT_LT(crate["position"][1].get<float>(), 3.0f) << "it fell";
    bool hasBodyFields = false;
    for (const auto& c : crate["components"]) hasBodyFields = hasBodyFields || (c["type"] == "RigidBody" && c.contains("Mass"));
    EXPECT_TRUE(hasBodyFields) << "every component's declared fields are dumped";
}

TEST_F(ScenarioRun, TouchesAndCapturesGoThroughTheRealScreen) {
    // The press lands at the world point where the crate was spawned and the move is given in
    // screen pixels, so both ways of naming a point are used. The waits give each touch frames of
    // its own.
    const RunResult run = Scenario(R"([{"load": "AutomationTest"}, {"spawn": "Crate", "at": [0, 0]}, {"wait": 2},
        {"touch": "down", "finger": 0, "world": [0, 0]}, {"wait": 2},
        {"touch": "move", "finger": 0, "screen": [900, 600]}, {"wait": 2}, {"touch": "up"}, {"wait": 1},
        {"capture": ")" + Out("frames/frame.png") + R"("}])");
    ASSERT_EQ(run.status, 0) << run.errors;
    // The test makes no `frames` folder, so the run has to create it. The size only tells that a
    // real image was written, not what it shows.
    EXPECT_GT(fs::file_size(dir / "frames/frame.png"), 1000u);
}

// A lift without a point is where the finger is, even before its press has reached the screen:
// a tap in one frame on the slow-motion button switches slow motion on.
TEST_F(ScenarioRun, ALiftWithoutAPointIsWhereTheFingerIsEvenInTheFrameOfItsPress) {
    // No wait stands between the press and the lift, so both fall in the same frame.
    const RunResult run = Scenario(R"([{"load": "Play"},
        {"call": "Settings", "component": "Settings", "method": "SetIsFirstTimePlay", "argument": false}, {"wait": 2},
        {"touch": "down", "element": "PlayScreen/Top/SlowMotion"}, {"touch": "up"}, {"wait": 2},
        {"dump": ")" + Out("dump.json") + R"("}])");
    ASSERT_EQ(run.status, 0) << run.errors;
    const nlohmann::json dump = nlohmann::json::parse(std::ifstream(dir / "dump.json"));
    // Stays false when the dump holds no Game component, so that case fails as well.
    bool slow = false;
    for (const auto& object : dump["objects"])
        for (const auto& c : object["components"])
            if (c["type"] == "Game") slow = c["_isSlowMoEnable"].get<bool>();
    EXPECT_TRUE(slow);
}

TEST_F(ScenarioRun, TheDumpNestsChildrenUnderTheirParentsWithWorldPoses) {
    const RunResult run = Scenario(R"([{"load": "AutomationTest"}, {"spawn": "Bin", "at": [2, 3], "rotation": 90},
        {"dump": ")" + Out("dump.json") + R"("}])");
    ASSERT_EQ(run.status, 0) << run.errors;
    const nlohmann::json dump = nlohmann::json::parse(std::ifstream(dir / "dump.json"));
    // The scene's own two objects come first, so the bin is the third.
    const auto& bin = dump["objects"][2];
    ASSERT_EQ(bin["template"], "Bin");
    ASSERT_EQ(bin["children"].size(), 1u);
    const auto& lid = bin["children"][0];
    EXPECT_EQ(lid["name"], "Lid");
    // Unturned, the lid sits 0.5625 above the bin. A turn of 90 degrees makes that offset
    // (-0.5625, 0), and from (2, 3) the lid ends at (1.4375, 3).
    EXPECT_NEAR(lid["position"][0].get<float>(), 2 - 0.5625f, 1e-3f) << "the lid sits above the turned bin";
    EXPECT_NEAR(lid["position"][1].get<float>(), 3, 1e-3f);
    // The dump gives world angles, so the lid shows the turn of its parent.
    EXPECT_NEAR(lid["rotation"].get<float>(), 90, 1e-3f);
    bool lidBody = false;
    // The exact comparison relies on the mass being written in short form: a float 0.4 widened to
    // double would read 0.4000000059604645 and not match.
    for (const auto& c : lid["components"]) lidBody = lidBody || (c["type"] == "RigidBody" && c["Mass"] == 0.4);
    EXPECT_TRUE(lidBody) << "a child's components are dumped with their fields";
}

struct BadScenario {
    const char* name;
    // A std::string and not a plain pointer, because one case has a NUL in the middle of its text
    // and must be written to the file in full.
    std::string file;    // the scenario's whole text
    const char* message; // what the error must say
};

TEST_F(ScenarioRun, ABadScenarioOrBadAssetsStopTheRunWithAClearMessage) {
    // Several cases sit just outside a limit. 4294967296 is 2 to the 32nd, which wraps to 0 in 32
    // bits; 1e39 is beyond the largest float, about 3.4e38, though still a double, and 1e400 is
    // beyond doubles too. 300 brackets pass the depth of 256, and 300 << 10 is 307200 spaces
    // against a limit of 262144 bytes.
    const BadScenario cases[] = {
        {"malformed JSON", R"({"steps": [{"wait": 1},]})", "line 1"},
        {"no steps", R"({"stpes": []})", "expected {\"steps\""},
        {"unknown step", R"({"steps": [{"jump": 1}]})", "expected exactly one step name"},
        {"missing scene", R"({"steps": [{"load": "NoSuchScene"}]})", "scenes/NoSuchScene.json"},
        {"missing template", R"({"steps": [{"spawn": "NoSuchThing"}]})", "templates/NoSuchThing.json"},
        {"path out of the assets", R"({"steps": [{"load": "../../etc/passwd"}]})", "scenes/../../etc/passwd.json"},
        {"bad value", R"({"steps": [{"wait": "soon"}]})", "\"wait\" must be a whole number"},
        {"bad finger", R"({"steps": [{"touch": "down", "finger": 3, "screen": [1, 1]}]})", "\"finger\" is 0 or 1"},
        {"touch without a point", R"({"steps": [{"touch": "down"}]})", "needs a \"screen\", \"world\" or \"element\""},
        {"missing button", R"({"steps": [{"press": "Nowhere/Button"}]})", "no pressable button"},
        {"misspelt argument", R"({"steps": [{"load": "Play"}, {"wait": 1, "unti": "seconds"}]})",
         "steps[1]: \"unti\": unknown argument of wait; it takes unit"},
        {"argument of a step that takes none", R"({"steps": [{"dump": "x.json", "pretty": true}]})",
         "steps[0]: \"pretty\": unknown argument of dump; it takes none"},
        {"wait while time stands still", R"({"steps": [{"timeScale": 0}, {"wait": 0.5, "unit": "seconds"}]})",
         "game time stands still"},
        // Once read as a wait of no frames at all, and as a time scale of infinity.
        {"wait wrapping round", R"({"steps": [{"wait": 4294967296}]})", "from 0 to 2147483647"},
        {"number beyond floats", R"({"steps": [{"timeScale": 1e39}]})", "\"timeScale\" must be a finite number"},
        {"number beyond doubles", "{\"steps\": [\n{\"timeScale\": 1e400}]}", "line 2"},
        {"nesting too deep", "{\"steps\": [" + std::string(300, '[') + std::string(300, ']') + "]}", "nest deeper than 256"},
        // Once a wait of -2147483588 frames.
        {"wait beyond an hour", R"({"steps": [{"wait": 3e38, "unit": "seconds"}]})", "\"wait\" in seconds is from 0 to 3600"},
        {"wait backwards", R"({"steps": [{"wait": -1, "unit": "seconds"}]})", "\"wait\" in seconds is from 0 to 3600"},
        // Once run as far as the NUL, the rest ignored.
        {"NUL byte", std::string(R"({"steps": []})") + '\0' + R"(garbage)", "a NUL byte"},
        {"a second value", R"({"steps": []} {"steps": [{"jump": 1}]})", "malformed JSON"},
        // Once twelve seconds of parsing before a quit could end it.
        {"too large to be a script", R"({"steps": [)" + std::string(300 << 10, ' ') + "]}", "larger than 256 KB"},
    };
    for (const BadScenario& c : cases) {
        // Adds the case's name to a failure, since all cases share the lines below.
        SCOPED_TRACE(c.name);
        // Each round overwrites the same file, which lets one check on the name bad.json serve all
        // the cases.
        const fs::path file = Write("bad.json", c.file);
        const RunResult run = Knockabout("--headless --scenario " + file.string());
        // 1 means a run that started and was refused; a bad command line gives 2.
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("bad.json"), std::string::npos) << "names the scenario: " << run.errors;
    }
}

// The session kept for looking at the first playable game: it must keep running through.
TEST_F(ScenarioRun, TheScriptedFirstPlaySessionRunsThroughAndCapturesItsFrames) {
    // The script lies in the source tree, but its captures go to the relative folder out/look and
    // so end up in the test's own.
    const RunResult run = Knockabout("--headless --scenario " KA_TEST_DIR "/scenarios/first_playable.json");
    ASSERT_EQ(run.status, 0) << run.errors;
    for (const char* frame : {"01_start", "03_shadow", "04_spawned", "05_paused_select", "06_zoomed"})
        EXPECT_TRUE(fs::exists(dir / "out/look" / (std::string(frame) + ".png"))) << frame;
    const nlohmann::json state = nlohmann::json::parse(std::ifstream(dir / "out/look/state.json"));
    // An object without a template reads as an empty name here, so it is passed over instead of
    // throwing.
    int spawned = 0;
    for (const auto& object : state["objects"])
        if (object.value("template", "") == "Barrel" || object.value("template", "") == "Ball") ++spawned;
    EXPECT_EQ(spawned, 2) << "both items dragged out of the inventory were placed";
}

// The game keeps the player's settings in the folder $KNOCKABOUT_DATA_DIR names, as tests and
// the browser's checks rely on, and not in the player's own.
TEST_F(ScenarioRun, ThePlayersSettingsAreSavedInTheFolderTheEnvironmentNames) {
    // No step follows the call, so the new value has to reach the file by the time the run ends.
    const RunResult run = Knockabout("--headless --scenario " +
                                     Write("sound.json", R"({"steps": [{"load": "MainMenu"},
        {"call": "Settings", "component": "Settings", "method": "SetSound", "argument": 0.5}]})").string());
    ASSERT_EQ(run.status, 0) << run.errors;
    const nlohmann::json saved = nlohmann::json::parse(std::ifstream(dir / "settings.json"));
    // The whole text is searched, so the test does not depend on the key the volume is stored
    // under.
    EXPECT_FALSE(saved.dump().find("0.5") == std::string::npos) << saved.dump();
}

TEST_F(ScenarioRun, SizeSetsTheScreenAHeadlessRunCaptures) {
    // Two frames pass before the capture, so the picture is of a scene that has been running.
    const fs::path file = Write("scenario.json", R"({"steps": [{"load": "AutomationTest"}, {"wait": 2},
        {"capture": ")" + Out("phone.png") + R"("}]})");
    const RunResult run = Knockabout("--headless --size 720x1560 --assets " KA_TEST_DIR "/engine/automation/assets --scenario " +
                                     file.string());
    ASSERT_EQ(run.status, 0) << run.errors;
    // A PNG's width and height are the big-endian words at bytes 16 and 20.
    std::ifstream png(Out("phone.png"), std::ios::binary);
    // Just long enough to reach the end of the height. The bytes are unsigned because a signed 208
    // would spoil the words put together below.
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    // A width of 720 is stored as 0, 0, 2, 208, and 2 << 8 | 208 gives 720 again; 1560 is 0, 0, 6,
    // 24.
    auto word = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    EXPECT_EQ(word(16), 720);
    EXPECT_EQ(word(20), 1560);
}

// A long headless run stops at its next frame on SIGTERM, with a word on why, instead of running on.
TEST_F(ScenarioRun, SigtermEndsAHeadlessRunAtTheNextFrame) {
    // The dump doubles as a sign of life: once this file exists, the scenario is being followed.
    const fs::path started = dir / "started.json";
    // A hundred million frames, so that the run does not reach its end by itself while the test is
    // looking.
    const fs::path file = Write("long.json", R"({"steps": [{"dump": ")" + started.string() + R"("}, {"wait": 100000000}]})");
    const std::string errors = (dir / "stderr.txt").string();
    // Knockabout would block until the game ended and would not give its process id, so the game
    // is started by hand here, with the same environment.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Redirected in the child only, before the game takes its place, so the test's own stderr
        // stays as it was.
        std::freopen(errors.c_str(), "w", stderr);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("KNOCKABOUT_DATA_DIR", dir.c_str(), 1);
        ::execl(KA_KNOCKABOUT_EXE, KA_KNOCKABOUT_EXE, "--headless", "--scenario", file.c_str(), nullptr);
        // Reached only when execl fails. Leaving at once keeps the forked copy of the test program
        // from carrying on with the tests and from removing the folder its parent still uses.
        std::_Exit(127);
    }
    // The dump is written once the run is under way, signal handlers and all.
    for (int i = 0; i < 6000 && !fs::exists(started); ++i) ::usleep(10000);
    // The loop above looks every 10 ms up to 6000 times, so a slow start has at least a minute.
    ASSERT_TRUE(fs::exists(started)) << "the run did not start";
    ::kill(child, SIGTERM);
    int status = 0;
    // Waits for the child to end, so the error text read below is complete.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The default action of SIGTERM would end the process without an exit code. A normal exit
    // shows that the game caught the signal and stopped by itself.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal instead of stopping";
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ostringstream text;
    text << std::ifstream(errors).rdbuf();
    EXPECT_NE(text.str().find("stopped by a signal"), std::string::npos) << text.str();
}

TEST_F(ScenarioRun, ABadCommandLineExitsWithUsage) {
    // Among these are an unknown option, an option without its value, a value that is no number,
    // and sizes with one part, with three, or with no digits. 10x10 is well formed and still
    // refused.
    for (const char* arguments : {"--bogus", "--frames", "--frames x --headless", "--scenario s.json", "--size 1280",
                                  "--size 10x10 --headless", "--size 1280x720x3", "--size wide"}) {
        SCOPED_TRACE(arguments);
        const RunResult run = Knockabout(arguments);
        // 2 sets a bad command line apart from the 1 of a scenario that could not be run.
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.errors.find("usage:"), std::string::npos);
    }
}

}  // namespace
