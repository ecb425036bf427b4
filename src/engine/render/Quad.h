#pragma once
#include <array>
#include <glm/glm.hpp>

namespace ka {

using Quad = std::array<glm::vec2, 4>;  // lower-left, lower-right, upper-right, upper-left

// The point at (s, t) of a quad, s along its bottom edge and t up its left edge, each 0..1.
inline glm::vec2 Bilinear(const Quad& q, glm::vec2 st) {
    return q[0] + (q[1] - q[0]) * st.x + (q[3] - q[0]) * st.y + (q[2] - q[1] - q[3] + q[0]) * (st.x * st.y);
}

}  // namespace ka
