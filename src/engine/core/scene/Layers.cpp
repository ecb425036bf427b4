/*
 * Maps layer names to indices 0 to 31 and to bit masks, starting from five default names.
 */
#include "engine/core/scene/Layers.h"

namespace ka {

Layers::Layers() {
    _names[0] = "Default";
    _names[1] = "TransparentFX";
    _names[2] = "Ignore Raycast";
    _names[4] = "Water";
    _names[5] = "UI";
}

int Layers::NameToLayer(std::string_view name) const {
    // Slots without a name hold empty strings, so an empty name would otherwise match the first of
    // them, slot 3 by default.
    if (name.empty()) return -1;
    for (int i = 0; i < Count; ++i)
        if (_names[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) const {
    static const std::string none;
    if (layer < 0 || layer >= Count) return none;
    return _names[layer];
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < Count) _names[layer] = std::move(name);
}

int Layers::Mask(std::initializer_list<std::string_view> names) const {
    int mask = 0;
    for (auto name : names) {
        const int layer = NameToLayer(name);
        // Unknown names add no bit. With the defaults, "Water" and "UI" give 16 | 32 = 48.
        if (layer >= 0) mask |= Bit(layer);
    }
    return mask;
}

}  // namespace ka
