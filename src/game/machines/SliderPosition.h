#pragma once
#include <string_view>

namespace game {

// A power slider's position, 0 to 1. One from outside that range (a scenario, a template whose
// starting power is beyond its maximum, a NaN) is clamped and logged, never applied raw.
float SliderPosition(float slider, std::string_view command);

// `amount` as a slider position of `maximum` (both unsigned): 0 when there is no maximum.
float SliderPositionOf(float amount, float maximum, std::string_view command);

}  // namespace game
