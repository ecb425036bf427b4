#pragma once
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace ka {

// The names of the project's 32 layers. Each engine holds the names read from physics.json; a new
// table has the defaults.
class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Bit(int layer) { return static_cast<int>(1u << layer); }
    static constexpr int DefaultQueryMask = ~(1 << IgnoreRaycast);

    Layers();

    int NameToLayer(std::string_view name) const;  // -1 when no layer has the name
    const std::string& LayerToName(int layer) const;
    void SetName(int layer, std::string name);
    // A mask of the named layers, for queries.
    int Mask(std::initializer_list<std::string_view> names) const;

private:
    std::array<std::string, Count> _names;
};

}  // namespace ka
