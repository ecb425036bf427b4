/*
 * Turns a layer, given as a name or a whole number, into a drawing order in which "Default" is 0.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <charconv>

namespace ka {

int SortingLayers::Order(std::string_view layer) const {
    int number = 0;
    if (auto [end, error] = std::from_chars(layer.data(), layer.data() + layer.size(), number);
        error == std::errc() && end == layer.data() + layer.size())
        return number;
    const auto base = std::find(_names.begin(), _names.end(), "Default");
    const auto it = std::find(_names.begin(), _names.end(), layer);
    if (it == _names.end()) return 0;
    // With the initial names "Background" gives 0 - 1 = -1 and "Effects" 3 - 1 = 2; without a
    // "Default" in the list, positions count from its first name.
    return static_cast<int>(it - _names.begin()) - static_cast<int>(base == _names.end() ? 0 : base - _names.begin());
}

}  // namespace ka
