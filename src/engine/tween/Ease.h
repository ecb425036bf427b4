/*
 * Names the easing curves and ties each to its text form for reflection. A tween stores an Ease
 * and passes it with its progress to Evaluate, which picks the formula.
 */
#pragma once
#include <array>
#include <utility>

#include "engine/core/reflection/EnumNames.h"

namespace ka {

// OutQuad is the default: quick start, gentle stop, which suits interface motion.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine, InBack, OutBack };

// Maps progress 0..1 to eased progress (Back overshoots past 1 before settling).
float Evaluate(Ease ease, float t);

// Must stay in step with the enum: a curve added there needs a pair here and a larger array size.
// Too many pairs for the size will not compile, but too few will: the spare entries become Linear
// with a null name, which breaks code that reads the name as text.
template <>
struct EnumNames<Ease> {
    static constexpr std::array<std::pair<Ease, const char*>, 12> Values{{{Ease::Linear, "Linear"},
                                                                          {Ease::InQuad, "InQuad"},
                                                                          {Ease::OutQuad, "OutQuad"},
                                                                          {Ease::InOutQuad, "InOutQuad"},
                                                                          {Ease::InCubic, "InCubic"},
                                                                          {Ease::OutCubic, "OutCubic"},
                                                                          {Ease::InOutCubic, "InOutCubic"},
                                                                          {Ease::InSine, "InSine"},
                                                                          {Ease::OutSine, "OutSine"},
                                                                          {Ease::InOutSine, "InOutSine"},
                                                                          {Ease::InBack, "InBack"},
                                                                          {Ease::OutBack, "OutBack"}}};
};

}  // namespace ka
