#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ka {

// Named drawing layers, back to front. A renderer's SortingLayer is one of these names or a
// whole number ("-2", "5") counted from "Default", which is 0.
class SortingLayers {
public:
    static const std::vector<std::string>& Names();
    static void SetNames(std::vector<std::string> backToFront);
    // Unknown names sort with "Default".
    static int Order(std::string_view layer);
};

}  // namespace ka
