#include "engine/render/LineRenderer.h"

#include "engine/core/Register.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace ka {

void LineRenderer::Declare(Fields<LineRenderer>& f) {
    f.Field("Points", &LineRenderer::Points).Field("Width", &LineRenderer::Width).Field("Color", &LineRenderer::Color);
}

void LineRenderer::Draw(Renderer& renderer, const Camera& camera) {
    const float halfWidth = Width * 0.5f;
    for (size_t i = 1; i < Points.size(); ++i) {
        const glm::vec2 a = Points[i - 1], b = Points[i];
        const glm::vec2 d = b - a;
        const float length = glm::length(d);
        if (length < 1e-6f) continue;
        const glm::vec2 side = glm::vec2(-d.y, d.x) / length * halfWidth;
        // Each segment runs half a width past its ends so that bends have no gaps.
        const glm::vec2 along = d / length * halfWidth;
        auto s = [&](glm::vec2 p) { return camera.WorldToScreenPoint({p, 0}); };
        renderer.FillQuad({s(a - along - side), s(b + along - side), s(b + along + side), s(a - along + side)}, Color);
    }
}

}  // namespace ka
