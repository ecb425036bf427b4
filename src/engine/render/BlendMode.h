#pragma once
#include <array>
#include <utility>

#include "engine/core/reflection/EnumNames.h"

namespace ka {

// Additive is for light: glows, flames, sparks.
enum class BlendMode { Alpha, Additive };

template <>
struct EnumNames<BlendMode> {
    static constexpr std::array<std::pair<BlendMode, const char*>, 2> Values{
        {{BlendMode::Alpha, "Alpha"}, {BlendMode::Additive, "Additive"}}};
};

}  // namespace ka
