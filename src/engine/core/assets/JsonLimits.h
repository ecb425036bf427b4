#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/reflection/LoadError.h"

namespace ka {

// Data nests a few levels deep; anything near this is a broken or hostile file, and deeper values
// would drive the recursive code that walks them (messages, copies, trees) off the stack.
constexpr int MaxJsonDepth = 256;
// No name, tag or text in the game comes near this many bytes (the longest shipped is 51); a
// longer one is a broken or hostile file, and every object made from it would copy it.
constexpr std::size_t MaxStringLength = 1000;

// The line on which the text first opens its (MaxJsonDepth + 1)th nested array or object, if it does.
std::optional<std::size_t> LineNestingTooDeep(std::string_view text);
// The value as JSON text, cut short (at a whole character) when it is longer than a message quotes.
std::string Preview(const nlohmann::json& value);

// A number that fits a float and is finite: 1e39 would become infinity on the way in, and an
// infinity or NaN in a size or position aborts the physics.
inline bool ReadFinite(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    const double wide = j.get<double>();
    if (!std::isfinite(wide) || std::abs(wide) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(wide);
    return true;
}

// A whole number that fits I; 2^32 must not come in as 0, nor 2^32 + 320 as 320.
template <class I>
bool ReadWhole(const nlohmann::json& j, I& out) {
    if (j.is_number_unsigned()) {
        const auto wide = j.get<std::uint64_t>();
        if (wide > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return false;
        out = static_cast<I>(wide);
        return true;
    }
    if (!j.is_number_integer()) return false;
    const auto wide = j.get<std::int64_t>();
    if (wide < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
        wide > static_cast<std::int64_t>(std::numeric_limits<I>::max()))
        return false;
    out = static_cast<I>(wide);
    return true;
}
}  // namespace ka
