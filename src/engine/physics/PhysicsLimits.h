#pragma once
#include "engine/core/reflection/FieldRange.h"

namespace ka::limits {

// What data may hand the physics. Beyond these Box2D loses its precision or asserts, and no
// designer means such values: a shape a kilometre across, a mass of a million kilograms.
constexpr FieldRange ShapeSize{0.0f, 1000.0f};
constexpr FieldRange ShapePoint{-1000.0f, 1000.0f};
constexpr FieldRange Mass{0.0f, 1e6f};
constexpr FieldRange Factor{0.0f, 1000.0f};          // friction, damping, frequency and the like
constexpr FieldRange SignedFactor{-1000.0f, 1000.0f};  // gravity scale, an axis
constexpr FieldRange Angle{-3600.0f, 3600.0f};      // degrees, ten turns either way
constexpr FieldRange AngularSpeed{-1e6f, 1e6f};     // degrees a second
constexpr FieldRange Strength{0.0f, 1e12f};          // forces and torques
constexpr FieldRange Distance{0.0f, 2 * WorldExtent};

}  // namespace ka::limits
