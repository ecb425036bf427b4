#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/scene/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RectCodec.h"
#include "engine/render/Renderer.h"

namespace ka {
namespace {

// A box at rest sits a few hundredths of a degree off square; drawn at that angle its straight
// outlines kink by a pixel somewhere along them. Within this of a right angle it is drawn square,
// turned about its own origin; a turn this small cannot be seen, a kink can.
constexpr float SquareSnapDegrees = 0.5f;

glm::mat4 DrawnPlacement(const glm::mat4& toWorld) {
    const glm::vec2 across(toWorld[0]), up(toWorld[1]);
    const float angle = glm::degrees(std::atan2(across.y, across.x));
    const float square = std::round(angle / 90);
    if (std::abs(square * 90 - angle) > SquareSnapDegrees) return toWorld;
    // Exactly square, so the drawing takes its quarter-turn path rather than a turn of 89.99999.
    static constexpr glm::vec2 Quarter[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const glm::vec2 direction = Quarter[(static_cast<int>(square) % 4 + 4) % 4];
    const float mirror = across.x * up.y - across.y * up.x < 0 ? -1.0f : 1.0f;
    // The lengths lose the float noise of the turn too, or a picture could come out a pixel wider.
    auto length = [](glm::vec2 v) { return std::round(glm::length(v) * 4096) / 4096; };
    glm::mat4 snapped = toWorld;
    const glm::vec2 newAcross = direction * length(across);
    const glm::vec2 newUp = glm::vec2(-direction.y, direction.x) * length(up) * mirror;
    snapped[0].x = newAcross.x;
    snapped[0].y = newAcross.y;
    snapped[1].x = newUp.x;
    snapped[1].y = newUp.y;
    return snapped;
}

}  // namespace

void SpriteRenderer::Declare(Fields<SpriteRenderer>& f) {
    f.Field("Sprite", &SpriteRenderer::Sprite)
        .Field("Rect", &SpriteRenderer::PixelRect)
        .Field("Pivot", &SpriteRenderer::Pivot)
        .Field("PixelsPerUnit", &SpriteRenderer::PixelsPerUnit)
        .Field("Color", &SpriteRenderer::Color)
        .Field("FlipX", &SpriteRenderer::FlipX)
        .Field("FlipY", &SpriteRenderer::FlipY)
        .Field("BlendMode", &SpriteRenderer::BlendMode)
        .Field("DrawMode", &SpriteRenderer::DrawMode)
        .Field("Size", &SpriteRenderer::Size);
}

std::shared_ptr<const ka::Sprite> SpriteRenderer::GetSprite() {
    if (Sprite != _loadedName) {
        _loadedName = Sprite;
        _sprite = Sprite.empty() ? nullptr
                                 : ka::Sprite::Create(Texture::Load(Context().Assets(), "sprites/" + Sprite + ".png"), PixelRect,
                                                      Pivot, PixelsPerUnit);
    }
    return _sprite;
}

void SpriteRenderer::SetSprite(std::shared_ptr<const ka::Sprite> sprite) {
    _sprite = std::move(sprite);
    _loadedName = Sprite;  // the name no longer decides
}

Rect SpriteRenderer::LocalBounds() {
    const auto sprite = GetSprite();
    if (!sprite) return {};
    if (DrawMode == DrawMode::Tiled) return {-sprite->Pivot().x * Size.x, -sprite->Pivot().y * Size.y, Size.x, Size.y};
    return sprite->LocalBounds();
}

Rect SpriteRenderer::WorldBounds() { return BoundsUnder(GetTransform().LocalToWorld()); }

Rect SpriteRenderer::BoundsUnder(const glm::mat4& toWorld) {
    const Rect local = LocalBounds();
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (glm::vec2 c : {local.Min(), glm::vec2(local.Max().x, local.y), local.Max(), glm::vec2(local.x, local.Max().y)}) {
        const glm::vec2 p(toWorld * glm::vec4(c, 0, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::FromMinMax(lo, hi);
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) {
    const auto sprite = GetSprite();
    if (!sprite || !sprite->GetTexture() || Color.a <= 0) return;
    // Drawn where the object is shown, which for a moving body lies between two steps.
    const glm::mat4 toWorld = DrawnPlacement(GetTransform().DrawnLocalToWorld());
    const Rect world = BoundsUnder(toWorld), view = camera.VisibleWorldBounds();
    if (world.x > view.Max().x || world.y > view.Max().y || world.Max().x < view.x || world.Max().y < view.y) return;

    const Texture& texture = *sprite->GetTexture();
    const glm::vec2 flip(FlipX ? -1.0f : 1.0f, FlipY ? -1.0f : 1.0f);
    auto toScreen = [&](glm::vec2 local) {
        return camera.WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(local * flip, 0, 1)));
    };
    const Rect px = sprite->PixelRect();
    const Rect local = LocalBounds();
    auto drawWhole = [&](const Texture& picture, Rect pixels, Rect area) {
        renderer.DrawQuad(picture,
                          {toScreen(area.Min()), toScreen({area.Max().x, area.y}), toScreen(area.Max()),
                           toScreen({area.x, area.Max().y})},
                          pixels, Color, BlendMode);
    };
    if (DrawMode == DrawMode::Simple) {
        drawWhole(texture, px, local);
        return;
    }
    if (const Texture* strip = _tiled.For(sprite, Size)) {
        const glm::vec2 texels(strip->Width(), strip->Height());
        drawWhole(*strip, {0, 0, texels.x, texels.y}, Rect::FromMinMax(local.Min(), local.Min() + texels / sprite->PixelsPerUnit()));
        return;
    }
    // Tiled: whole tiles from the lower-left, the last row and column cut short.
    const glm::vec2 tile = px.Size() / sprite->PixelsPerUnit();
    const int columns = std::min(static_cast<int>(std::ceil(local.width / tile.x - 1e-4f)), 4096);
    const int rows = std::min(static_cast<int>(std::ceil(local.height / tile.y - 1e-4f)), 4096);
    std::vector<glm::vec2> positions, uvs;
    std::vector<int> indices;
    const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col) {
            const glm::vec2 lo = local.Min() + glm::vec2(col, row) * tile;
            const glm::vec2 hi = glm::min(lo + tile, local.Max());
            const glm::vec2 part = (hi - lo) / tile;  // fraction of the tile shown
            const float u0 = px.x / tw, u1 = (px.x + px.width * part.x) / tw;
            const float v0 = 1 - px.y / th, v1 = 1 - (px.y + px.height * part.y) / th;
            const int base = static_cast<int>(positions.size());
            positions.insert(positions.end(), {toScreen(lo), toScreen({hi.x, lo.y}), toScreen(hi), toScreen({lo.x, hi.y})});
            uvs.insert(uvs.end(), {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    const std::vector<ka::Color> colors(positions.size(), Color);
    renderer.DrawGeometry(texture.Handle(renderer), positions.data(), uvs.data(), colors.data(), static_cast<int>(positions.size()),
                          indices.data(), static_cast<int>(indices.size()), BlendMode);
}

}  // namespace ka
