#pragma once
#include <glm/vec2.hpp>
#include <optional>
#include <string_view>

#include "engine/input/Touchscreen.h"

namespace ka {

enum class TouchControlKind { Press, Position, Delta };

// One control of the touch screen that a binding names by path: "<Touchscreen>/touch0/press",
// "<Touchscreen>/touch1/position", "<Touchscreen>/primaryTouch/delta" (primaryTouch is touch0).
struct TouchControl {
    int slot = 0;
    TouchControlKind kind = TouchControlKind::Press;

    static std::optional<TouchControl> Parse(std::string_view path);
    // A press reads as (1, 0) while the finger is down and (0, 0) otherwise.
    glm::vec2 Read(const Touchscreen& screen) const;
};

}  // namespace ka
