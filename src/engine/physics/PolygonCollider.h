#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace ka {

// A convex outline in local units. Box2D keeps the convex hull of the points; outlines with more
// than eight corners are split into a fan of pieces.
class PolygonCollider : public Collider {
public:
    std::vector<glm::vec2> Points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    static void Declare(Fields<PolygonCollider>& fields);

protected:
    void BuildShapes(ShapeSink& sink) const override {
        sink.Polygon(Points.data(), static_cast<int>(Points.size()));
    }
    bool ShapeChanged() const override { return Points != _builtPoints; }
    void RememberShape() override { _builtPoints = Points; }

private:
    std::vector<glm::vec2> _builtPoints;
};

}  // namespace ka
