/*
 * Turns Box2D's debug drawing callbacks into coloured line segments, each callback ending in Add.
 * The lines pile up over successive draws until Clear empties the list, so a fresh picture needs
 * Clear first. The flags set in the constructor decide which kinds of thing Box2D draws.
 */
#include "engine/physics/internal/DebugGeometry.h"

#include <cmath>

#include "engine/physics/internal/Box2DMath.h"

namespace ka {
namespace {
constexpr int CircleSegments = 16;
}

DebugGeometry::DebugGeometry() { SetFlags(e_shapeBit | e_jointBit); }

void DebugGeometry::Add(b2Vec2 a, b2Vec2 b, const b2Color& color) {
    _lines.push_back({ToGlm(a), ToGlm(b), Color{color.r, color.g, color.b, color.a}});
}

void DebugGeometry::DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) {
    // The modulo closes the outline: with 4 vertices the last edge runs from 3 back to 0.
    for (int32 i = 0; i < count; ++i) Add(vertices[i], vertices[(i + 1) % count], color);
}

void DebugGeometry::DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) {
    DrawPolygon(vertices, count, color);
}

void DebugGeometry::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
    b2Vec2 previous = center + b2Vec2(radius, 0);
    for (int i = 1; i <= CircleSegments; ++i) {
        // Steps of 22.5 degrees; the sixteenth comes round to the starting point and closes the
        // circle.
        const float a = 2.0f * b2_pi * static_cast<float>(i) / CircleSegments;
        const b2Vec2 next = center + radius * b2Vec2(std::cos(a), std::sin(a));
        Add(previous, next, color);
        previous = next;
    }
}

void DebugGeometry::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) {
    DrawCircle(center, radius, color);
    // The spoke along the body's axis makes its rotation visible.
    Add(center, center + radius * axis, color);
}

void DebugGeometry::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) { Add(p1, p2, color); }

void DebugGeometry::DrawTransform(const b2Transform& xf) {
    Add(xf.p, xf.p + 0.4f * xf.q.GetXAxis(), b2Color(1, 0, 0));
    Add(xf.p, xf.p + 0.4f * xf.q.GetYAxis(), b2Color(0, 1, 0));
}

void DebugGeometry::DrawPoint(const b2Vec2& p, float size, const b2Color& color) {
    // Box2D gives the size in pixels, but lines are in world units: size 5 becomes a cross
    // reaching 0.05 each way.
    const float h = 0.01f * size;
    Add(p - b2Vec2(h, 0), p + b2Vec2(h, 0), color);
    Add(p - b2Vec2(0, h), p + b2Vec2(0, h), color);
}

}  // namespace ka
