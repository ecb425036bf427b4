#pragma once
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace ka {

class Runtime;

// The steps a scenario may name, each with the other keys it takes. The runtime owns one and
// each module adds its own steps from one function (RegisterCoreSteps, ...), so two runtimes
// never see each other's steps and none hangs on a static initialiser.
class StepTable {
public:
    using Handler = std::function<void(Runtime&, const nlohmann::json& step)>;
    struct Step {
        std::vector<std::string> arguments;
        Handler handler;
    };

    // Throws std::logic_error when the name is taken already.
    void Add(std::string name, std::vector<std::string> arguments, Handler handler);
    const Step* Find(std::string_view name) const;
    // Throws std::logic_error naming the step when there is none of that name.
    const Step& Get(std::string_view name) const;
    std::vector<std::string> Names() const;  // in alphabetical order

private:
    std::map<std::string, Step, std::less<>> _steps;
};

}  // namespace ka
