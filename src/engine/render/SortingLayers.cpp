/*
 * Turns a layer name into a signed sort number, its distance from "Default" in one shared list
 * that SetNames replaces whole.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <charconv>

namespace ka {
namespace {

std::vector<std::string>& Stored() {
    static std::vector<std::string> names{"Background", "Default", "Foreground", "Effects"};
    return names;
}

}  // namespace

const std::vector<std::string>& SortingLayers::Names() { return Stored(); }

void SortingLayers::SetNames(std::vector<std::string> backToFront) { Stored() = std::move(backToFront); }

int SortingLayers::Order(std::string_view layer) {
    int number = 0;
    // The whole string must parse: "-2" returns here, while "2nd" goes on to the name lookup.
    if (auto [end, error] = std::from_chars(layer.data(), layer.data() + layer.size(), number);
        error == std::errc() && end == layer.data() + layer.size())
        return number;
    const auto& names = Stored();
    const auto base = std::find(names.begin(), names.end(), "Default");
    const auto it = std::find(names.begin(), names.end(), layer);
    if (it == names.end()) return 0;
    // With the initial names "Background" gives 0 - 1 = -1; without "Default", positions count
    // from the first name.
    return static_cast<int>(it - names.begin()) - static_cast<int>(base == names.end() ? 0 : base - names.begin());
}

}  // namespace ka
