#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace ka {

float AnimationCurve::Tangent(size_t i) const {
    if (i == 0 || i + 1 >= _keys.size()) return 0;
    const Key& a = _keys[i - 1];
    const Key& b = _keys[i + 1];
    // A key where the curve turns (or levels off) stays flat, so the curve never overshoots a key.
    if ((_keys[i].value - a.value) * (b.value - _keys[i].value) <= 0) return 0;
    return (b.value - a.value) / (b.time - a.time);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Key& k) { return t < k.time; });
    const size_t i = static_cast<size_t>(next - _keys.begin()) - 1;
    const Key& a = _keys[i];
    const Key& b = _keys[i + 1];
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    if (_interpolation == CurveInterpolation::Linear) return a.value + (b.value - a.value) * s;
    // Cubic Hermite between the two keys.
    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * Tangent(i) + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * span * Tangent(i + 1);
}

}  // namespace ka
