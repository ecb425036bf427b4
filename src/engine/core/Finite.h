#pragma once
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace ka {

// Values computed at run time (from fingers, sliders, settings, code) are not checked like data
// is. A NaN or infinity handed on aborts Box2D or makes the camera vanish, and std::clamp lets
// NaN through, so these are used where such values enter.
inline float Finite(float v, float fallback = 0) { return std::isfinite(v) ? v : fallback; }
inline glm::vec2 Finite(glm::vec2 v, glm::vec2 fallback = {0, 0}) {
    return std::isfinite(v.x) && std::isfinite(v.y) ? v : fallback;
}
// Within [lo, hi] (taken either way round); a NaN or infinity becomes the fallback (or lo, when
// that is no number either), which is clamped as well.
inline float ClampFinite(float v, float lo, float hi, float fallback) {
    const float low = std::min(lo, hi), high = std::max(lo, hi);
    return std::clamp(std::isfinite(v) ? v : std::isfinite(fallback) ? fallback : low, low, high);
}

}  // namespace ka
