/*
 * Clips by running the polygon through four half-plane passes, each reading the vertices the last
 * one left in _polygon and collecting its result in _clipped before the two swap.
 */
#include "engine/render/PolygonClip.h"

#include <cmath>

namespace ka {

const std::vector<SDL_Vertex>& PolygonClipper::Clip(const SDL_Vertex* polygon, int count, glm::vec2 lo, glm::vec2 hi) {
    _polygon.assign(polygon, polygon + count);
    KeepSide(0, lo.x, false);
    KeepSide(0, hi.x, true);
    KeepSide(1, lo.y, false);
    KeepSide(1, hi.y, true);
    return _polygon;
}

void PolygonClipper::KeepSide(int axis, float limit, bool keepBelow) {
    auto coordinate = [axis](const SDL_Vertex& v) { return axis == 0 ? v.position.x : v.position.y; };
    auto inside = [&](const SDL_Vertex& v) { return keepBelow ? coordinate(v) <= limit : coordinate(v) >= limit; };
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    auto lerpByte = [&](Uint8 a, Uint8 b, float t) { return static_cast<Uint8>(std::lround(lerp(a, b, t))); };
    _clipped.clear();
    for (size_t i = 0; i < _polygon.size(); ++i) {
        const SDL_Vertex& a = _polygon[i];
        // The last vertex pairs with the first to close the outline; an empty polygon never gets
        // here, so the modulo is never by zero.
        const SDL_Vertex& b = _polygon[(i + 1) % _polygon.size()];
        if (inside(a)) _clipped.push_back(a);
        if (inside(a) == inside(b)) continue;
        // The ends lie on different sides, so their coordinates differ and the divisor is not
        // zero. From 2 to 10 with limit 4, t is 0.25.
        const float t = (limit - coordinate(a)) / (coordinate(b) - coordinate(a));
        _clipped.push_back({{lerp(a.position.x, b.position.x, t), lerp(a.position.y, b.position.y, t)},
                            {lerpByte(a.color.r, b.color.r, t), lerpByte(a.color.g, b.color.g, t),
                             lerpByte(a.color.b, b.color.b, t), lerpByte(a.color.a, b.color.a, t)},
                            {lerp(a.tex_coord.x, b.tex_coord.x, t), lerp(a.tex_coord.y, b.tex_coord.y, t)}});
    }
    _polygon.swap(_clipped);
}

}  // namespace ka
