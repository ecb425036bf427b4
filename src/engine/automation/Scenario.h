#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace ka {

class Runtime;
class StepTable;

// Thrown by a step that cannot do what the scenario asks; the runner adds where it was.
struct ScenarioError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A scripted run of the game: a list of steps, each an object whose one key among the step names
// says what to do and whose other keys are that step's arguments. The format is in
// docs/automation.md.
class Scenario {
public:
    // Reads and checks the file against the steps there are (the runtime's Steps()): a step
    // nobody knows, or a key its step does not take, throws ScenarioError naming the file and the
    // step at fault.
    static Scenario Load(const std::filesystem::path& file, const StepTable& steps);
    // The same from text (a browser page hands it over); `source` names it in messages.
    static Scenario Parse(const std::string& text, const std::filesystem::path& source, const StepTable& steps);
    // Runs every step in order with the runtime's steps, every frame of the fixed length even with
    // a window; throws ScenarioError at the first that fails. A quit (a signal) ends the run after
    // the step under way.
    void Run(Runtime& runtime) const;

    // Checks and runs steps inside another step (a recording's); errors say which one failed.
    static void RunSteps(Runtime& runtime, const nlohmann::json& steps);

    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
    nlohmann::json _steps;
};

}  // namespace ka
