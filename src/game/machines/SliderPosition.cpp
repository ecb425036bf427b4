/*
 * Clamps slider positions into 0..1 and turns amounts into such positions.
 */
#include "game/machines/SliderPosition.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace game {

float SliderPosition(float slider, std::string_view command) {
    if (slider >= 0 && slider <= 1) return slider;
    // A NaN fails both comparisons above, and std::clamp would hand it back unchanged, so it
    // becomes 0 here.
    const float clamped = std::isnan(slider) ? 0.0f : std::clamp(slider, 0.0f, 1.0f);
    ka::LogError(std::string(command) + ": slider position " + std::to_string(slider) + " is outside 0..1; " +
                   std::to_string(clamped) + " is used");
    return clamped;
}

float SliderPositionOf(float amount, float maximum, std::string_view command) {
    if (maximum <= 0) return 0;
    // The sign is dropped: -250 of 1000 gives 250 / 10 / 100 = 0.25, while 1200 gives 1.2, which
    // is clamped to 1 and logged.
    return SliderPosition(std::fabs(amount) / (maximum / 100) / 100, command);
}

}  // namespace game
