#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "MenusFixture.h"

namespace game {
namespace {

// The game as a player starts it from the command line: --scene opens a map straight away,
// without the menu, and a name that is no scene stops the start with a message.
TEST(StartScene, TheSceneOptionOpensAMapDirectlyAndRefusesOneThatIsNotThere) {
    const std::filesystem::path dir = testsupport::DataFolder() / "start";
    std::filesystem::create_directories(dir);
    const std::filesystem::path scenario = dir / "scenario.json", dump = dir / "dump.json", said = dir / "said.txt";
    std::ofstream(scenario) << R"({"steps": [{"wait": 2}, {"dump": ")" << dump.string() << R"("}]})";
    const std::string game = testsupport::GameCommand("--headless --scenario " + scenario.string());
    ASSERT_EQ(std::system((game + " --scene Rooftops 2>/dev/null").c_str()), 0);
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(dump))["scene"], "Rooftops");

    EXPECT_NE(std::system((game + " --scene Attic 2>" + said.string()).c_str()), 0);
    std::string message;
    std::getline(std::ifstream(said), message, '\0');
    EXPECT_NE(message.find("Attic"), std::string::npos) << message;
}

}  // namespace
}  // namespace game
