#pragma once
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ka {

class Runtime;

// Thrown by a step that cannot do what the scenario asks; the runner adds where it was.
struct ScenarioError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A scripted run of the game: a list of steps, each an object whose first key names what to do.
// The format is in docs/automation.md.
class Scenario {
public:
    using StepHandler = std::function<void(Runtime&, const nlohmann::json& step)>;

    // Modules add their own steps (touch, press, capture, ...) by name, with the other keys the
    // step takes; a scenario that gives it any other key is refused when it loads.
    static void AddStep(std::string name, std::vector<std::string> arguments, StepHandler handler);
    static std::vector<std::string> StepNames();

    // Reads and checks the file; throws ScenarioError naming the file and the step at fault.
    static Scenario Load(const std::filesystem::path& file);
    // The same from text (a browser page hands it over); `source` names it in messages.
    static Scenario Parse(const std::string& text, const std::filesystem::path& source);
    // Runs every step in order, every frame of the fixed length even with a window; throws
    // ScenarioError at the first that fails. A quit (a signal) ends the run after the step under way.
    void Run(Runtime& runtime) const;

    // Checks and runs steps inside another step (a recording's); errors say which one failed.
    static void RunSteps(Runtime& runtime, const nlohmann::json& steps);

    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
    nlohmann::json _steps;
};

}  // namespace ka
