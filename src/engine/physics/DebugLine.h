#pragma once
#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace ka {

// One world-space line of the physics outlines (bodies' shapes and joints).
struct DebugLine {
    glm::vec2 A{0, 0};
    glm::vec2 B{0, 0};
    Color Tint;
};

}  // namespace ka
