/*
 * Turns linear progress into eased progress with one formula per curve. It keeps no state and does
 * not clamp t.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace ka {

float Evaluate(Ease ease, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    constexpr float back = 1.70158f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        // The halves meet at t = 0.5, where both give 0.5.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case Ease::InSine: return 1 - std::cos(t * pi / 2);
        case Ease::OutSine: return std::sin(t * pi / 2);
        case Ease::InOutSine: return (1 - std::cos(t * pi)) / 2;
        // Dips below 0 first: t = 0.5 gives about -0.088.
        case Ease::InBack: return t * t * ((back + 1) * t - back);
        case Ease::OutBack: {
            const float u = t - 1;
            // u runs from -1 to 0, so the result goes from 0 to 1.
            return 1 + u * u * ((back + 1) * u + back);
        }
    }
    // A value outside the enum eases linearly.
    return t;
}

}  // namespace ka
