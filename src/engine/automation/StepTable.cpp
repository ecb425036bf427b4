/*
 * Keeps the scenario steps in a map ordered by name, which is what puts Names in order. Find
 * answers null for an unknown name; Get builds on it and throws instead.
 */
#include "engine/automation/StepTable.h"

#include <stdexcept>

namespace ka {

void StepTable::Add(std::string name, std::vector<std::string> arguments, Handler handler) {
    // Tested before the moves below, since emplace would silently keep the first step and drop the
    // second.
    if (_steps.count(name)) throw std::logic_error("two scenario steps take the name \"" + name + "\"");
    _steps.emplace(std::move(name), Step{std::move(arguments), std::move(handler)});
}

const StepTable::Step* StepTable::Find(std::string_view name) const {
    const auto it = _steps.find(name);
    return it == _steps.end() ? nullptr : &it->second;
}

const StepTable::Step& StepTable::Get(std::string_view name) const {
    if (const Step* step = Find(name)) return *step;
    throw std::logic_error("no scenario step \"" + std::string(name) + "\"");
}

std::vector<std::string> StepTable::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, step] : _steps) names.push_back(name);
    return names;
}

}  // namespace ka
