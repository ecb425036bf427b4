#pragma once
#include <array>
#include <string>
#include <string_view>

namespace ka {

// The 32 named layers of the project. Names come from assets/physics.json; these are the defaults.
class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;

    static int NameToLayer(std::string_view name);  // -1 when no layer has the name
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    static void ResetNames();
    // A mask of the named layers, for queries.
    static int Mask(std::initializer_list<std::string_view> names);
    static constexpr int Bit(int layer) { return static_cast<int>(1u << layer); }
    static constexpr int DefaultQueryMask = ~(1 << IgnoreRaycast);

private:
    static std::array<std::string, Count>& Names();
};

}  // namespace ka
