#pragma once
#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/DebugLine.h"

namespace ka {

// Box2D's debug drawing written into a list of world-space lines, for the renderer to draw over
// the scene. Filled shapes come out as their outlines.
class DebugGeometry : public b2Draw {
public:
    DebugGeometry();
    void Clear() { _lines.clear(); }
    const std::vector<DebugLine>& Lines() const { return _lines; }

    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

private:
    void Add(b2Vec2 a, b2Vec2 b, const b2Color& color);
    std::vector<DebugLine> _lines;
};

}  // namespace ka
