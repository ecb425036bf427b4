#pragma once
#include <cstddef>
#include <vector>

namespace ka {

enum class CurveInterpolation { Linear, Smooth };

// A float over time through keys sorted by time; flat before the first key and after the last.
// Smooth passes through every key with tangents from its neighbours, flat at the ends and where the
// curve turns, so a pose eases in and out of its keys instead of turning sharply at them.
class AnimationCurve {
public:
    struct Key {
        float time;
        float value;
    };

    AnimationCurve() = default;
    AnimationCurve(std::vector<Key> keys, CurveInterpolation interpolation)
        : _keys(std::move(keys)), _interpolation(interpolation) {}

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return _keys; }
    CurveInterpolation Interpolation() const { return _interpolation; }

private:
    float Tangent(size_t i) const;

    std::vector<Key> _keys;
    CurveInterpolation _interpolation = CurveInterpolation::Linear;
};

}  // namespace ka
