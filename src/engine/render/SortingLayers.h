#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ka {

// Named drawing layers, back to front, of one engine: Context().Ensure<SortingLayers>(). A
// renderer's SortingLayer is one of these names or a whole number ("-2", "5") counted from
// "Default", which is 0.
class SortingLayers {
public:
    const std::vector<std::string>& Names() const { return _names; }
    void SetNames(std::vector<std::string> backToFront) { _names = std::move(backToFront); }
    // Unknown names sort with "Default".
    int Order(std::string_view layer) const;

private:
    std::vector<std::string> _names{"Background", "Default", "Foreground", "Effects"};
};

}  // namespace ka
