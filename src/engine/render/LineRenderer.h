#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Renderable.h"

namespace ka {

// A strip of straight segments through points in world space (ropes, connection lines).
class LineRenderer : public Renderable {
public:
    std::vector<glm::vec2> Points;
    float Width = 0.1f;  // world units
    ka::Color Color = ka::Color::White();

    static void Declare(Fields<LineRenderer>& f);
    void Draw(Renderer& renderer, const Camera& camera) override;
};

}  // namespace ka
