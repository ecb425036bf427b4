#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Register.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace ka {
namespace {
glm::vec2 DrawnPoint(const Ref<SceneObject>& object, glm::vec2 local, glm::vec2 otherwise) {
    if (!object) return otherwise;
    return glm::vec2(object->GetTransform().DrawnLocalToWorld() * glm::vec4(local, 0, 1));
}
}  // namespace

void LineRenderer::Declare(Fields<LineRenderer>& f) {
    f.Field("Points", &LineRenderer::Points)
        .Field("Width", &LineRenderer::Width)
        .Field("Color", &LineRenderer::Color)
        .Field("Sprite", &LineRenderer::Sprite)
        .Field("TexelsPerUnit", &LineRenderer::TexelsPerUnit)
        .Field("StartObject", &LineRenderer::StartObject)
        .Field("StartPoint", &LineRenderer::StartPoint)
        .Field("EndObject", &LineRenderer::EndObject)
        .Field("EndPoint", &LineRenderer::EndPoint);
}

std::shared_ptr<const ka::Sprite> LineRenderer::LoadedSprite() {
    if (Sprite != _loadedName) {
        _loadedName = Sprite;
        _sprite = Sprite.empty() ? nullptr : ka::Sprite::Load(Context().Assets(), Sprite);
    }
    return _sprite && _sprite->GetTexture() ? _sprite : nullptr;
}

void LineRenderer::Draw(Renderer& renderer, const Camera& camera) {
    const size_t count = Points.size();
    if (count < 2) return;
    const std::shared_ptr<const ka::Sprite> picture = LoadedSprite();
    const Rect texels = picture ? picture->PixelRect() : Rect{};
    const float perUnit = TexelsPerUnit > 1e-3f ? TexelsPerUnit : 1e-3f;
    const float halfWidth = Width * 0.5f;
    auto s = [&](glm::vec2 p) { return camera.WorldToScreenPoint({p, 0}); };
    float along = 0;  // texels of the picture laid so far
    for (size_t i = 1; i < count; ++i) {
        const glm::vec2 a = i == 1 ? DrawnPoint(StartObject, StartPoint, Points[0]) : Points[i - 1];
        const glm::vec2 b = i == count - 1 ? DrawnPoint(EndObject, EndPoint, Points[i]) : Points[i];
        const glm::vec2 d = b - a;
        const float length = glm::length(d);
        if (length < 1e-6f) continue;
        const glm::vec2 dir = d / length;
        const glm::vec2 side = glm::vec2(-dir.y, dir.x) * halfWidth;
        if (!picture) {
            // Each segment runs half a width past its ends so that bends have no gaps.
            const glm::vec2 past = dir * halfWidth;
            renderer.FillQuad({s(a - past - side), s(b + past - side), s(b + past + side), s(a - past + side)}, Color);
            continue;
        }
        // The picture goes on in pieces of at most one repeat, each a whole part of the picture;
        // a segment reaches half a width into the next one, over the gap on the outside of a bend.
        const float reach = i == count - 1 ? length : length + halfWidth;
        float done = 0;
        while (done < reach - 1e-6f) {
            float column = std::fmod(along + done * perUnit, texels.width);
            if (texels.width - column < 1e-3f) column = 0;  // a repeat just ended, give or take rounding
            const float piece = std::min(texels.width - column, (reach - done) * perUnit);
            const glm::vec2 from = a + dir * done, to = a + dir * (done + piece / perUnit);
            renderer.DrawQuad(*picture->GetTexture(), {s(from - side), s(to - side), s(to + side), s(from + side)},
                              {texels.x + column, texels.y, piece, texels.height}, Color);
            done += piece / perUnit;
        }
        along = std::fmod(along + length * perUnit, texels.width);
    }
}

}  // namespace ka
