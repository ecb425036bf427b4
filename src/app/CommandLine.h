#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

// The scene the game opens on.
inline constexpr const char* FirstScene = "MainMenu";

struct CommandLine {
    bool headless = false;
    bool help = false;
    bool listTypes = false;
    std::optional<std::string> scenario;
    std::optional<std::string> assets;
    std::optional<std::string> scene;
    int frames = -1;
    int width = 1280, height = 720;  // --size: the window's, or headless the screen's  // headless without a scenario: how many frames to run
};

// Throws std::invalid_argument with a message for the player at the terminal.
CommandLine ParseCommandLine(const std::vector<std::string>& args);
const char* Usage();

}  // namespace app
