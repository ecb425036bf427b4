/*
 * Translates between layer names and their indexes through one program-wide table, which Names()
 * fills with the defaults on first use.
 */
#include "engine/core/Layers.h"

namespace ka {

std::array<std::string, Layers::Count>& Layers::Names() {
    static std::array<std::string, Count> names = [] {
        std::array<std::string, Count> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots such as 3 hold an empty string, so an empty name would otherwise match the
    // first of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < Count; ++i)
        if (names[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= Count) return none;
    return Names()[layer];
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < Count) Names()[layer] = std::move(name);
}

void Layers::ResetNames() {
    auto& names = Names();
    names = {};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
}

// Unknown names add no bit: Default and UI give 1 | 32 = 33, and a misspelt third name leaves it
// at 33.
int Layers::Mask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) mask |= Bit(layer);
    }
    return mask;
}

}  // namespace ka
