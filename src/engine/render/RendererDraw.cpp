// The screen drawing calls (textured and plain quads, radial fills, text), the triangles they all
// end in, and the nested clip rectangles.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SdlValues.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextCache.h"
#include "engine/render/Texture.h"

namespace ka {

// Turns screen drawing calls into SDL triangles. Quads, fills, radial images and text build
// corners in y-up pixels and hand them to DrawGeometry, which flips y into _vertices, lets
// ClipToScreen choose the triangles into _indices, and submits both. Those two buffers are scratch
// space, refilled on every call. DrawQuad first offers its work to CopyRectangle and comes here
// only when that declines. The clip stack works beside this: each push is narrowed by the one
// below it and goes to SDL at once, so pushes and pops must pair up.
void Renderer::DrawGeometry(SDL_Texture* texture, const glm::vec2* positions, const glm::vec2* uvs,
                            const Color* colors, int vertexCount, const int* indices, int indexCount, BlendMode blend) {
    if (!_renderer || vertexCount <= 0) return;
    _vertices.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        SDL_Vertex& v = _vertices[static_cast<size_t>(i)];
        // With a height of 600, y = 10 lands at 590. DrawInto swaps _height for the picture's own,
        // so the same flip serves there.
        v.position = {positions[i].x, static_cast<float>(_height) - positions[i].y};
        v.color = ToSdl(colors[i]);
        v.tex_coord = uvs ? SDL_FPoint{uvs[i].x, uvs[i].y} : SDL_FPoint{0, 0};
    }
    if (texture && vertexCount == 4 && uvs) {
        // SDL turns an axis-aligned textured quad into a plain copy and loses a quarter turn of
        // its texture on the way; a sliver off axis keeps it on the triangle path.
        const glm::vec2 edge = positions[1] - positions[0], uvEdge = uvs[1] - uvs[0];
        // The first edge runs straight up or down while u changes along it, which means the
        // texture lies a quarter turn round.
        const bool vertical = std::abs(edge.x) < 1e-3f && std::abs(uvEdge.x) > 1e-6f;
        const bool horizontal = std::abs(edge.y) < 1e-3f && std::abs(uvEdge.y) > 1e-6f;
        if (vertical || horizontal) _vertices[0].position.x += 1.0f / 256;
    }
    // Must follow the flip and the nudge, since it tests the finished positions. It may also
    // append vertices, so the counts passed to SDL are read afterwards.
    ClipToScreen(indices, indexCount);
    if (_indices.empty()) return;
    // Inside DrawInto, pixels replace what is there, alpha included; the blending waits until
    // DrawPicture lays the result over the screen.
    const SDL_BlendMode mode = _drawingInto ? SDL_BLENDMODE_NONE : ToSdl(blend);
    // SDL takes the blend mode from the texture for textured triangles and from the renderer for
    // plain ones, so both are set.
    if (texture) SDL_SetTextureBlendMode(texture, mode);
    SDL_SetRenderDrawBlendMode(_renderer, mode);
    SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
}

void Renderer::ClipToScreen(const int* indices, int indexCount) {
    // SDL's software triangles work in 28.4 fixed point with 32-bit areas: a triangle much larger
    // than the screen overflows and draws nothing. Triangles off screen are dropped; those
    // reaching far past it are cut down to the screen's edges (with their texture coordinates and
    // colours), everything else goes as it is.
    const float w = static_cast<float>(_width), h = static_cast<float>(_height);
    // A triangle may reach 256 pixels past an edge and still go whole. Larger ones are cut 4
    // pixels outside the screen, so the cut edges never show.
    constexpr float Guard = 256, Margin = 4;
    _indices.clear();
    // Taken before any cut polygon is appended, so incoming indices are checked against the
    // caller's vertices alone.
    const int originalCount = static_cast<int>(_vertices.size());
    for (int t = 0; t + 2 < indexCount; t += 3) {
        const int tri[3] = {indices[t], indices[t + 1], indices[t + 2]};
        if (std::any_of(tri, tri + 3, [&](int i) { return i < 0 || i >= originalCount; })) continue;
        float lox = 1e30f, loy = 1e30f, hix = -1e30f, hiy = -1e30f;
        for (int i : tri) {
            const SDL_FPoint p = _vertices[static_cast<size_t>(i)].position;
            lox = std::min(lox, p.x);
            loy = std::min(loy, p.y);
            hix = std::max(hix, p.x);
            hiy = std::max(hiy, p.y);
        }
        // Compares bounding boxes only: a big slanted triangle can pass here yet miss the screen,
        // and then the clipper leaves fewer than three points.
        if (hix < 0 || hiy < 0 || lox > w || loy > h) continue;
        if (lox >= -Guard && loy >= -Guard && hix <= w + Guard && hiy <= h + Guard) {
            _indices.insert(_indices.end(), tri, tri + 3);
            continue;
        }
        const SDL_Vertex corners[3] = {_vertices[static_cast<size_t>(tri[0])], _vertices[static_cast<size_t>(tri[1])],
                                       _vertices[static_cast<size_t>(tri[2])]};
        const std::vector<SDL_Vertex>& polygon = _clipper.Clip(corners, 3, {-Margin, -Margin}, {w + Margin, h + Margin});
        if (polygon.size() < 3) continue;
        const int base = static_cast<int>(_vertices.size());
        _vertices.insert(_vertices.end(), polygon.begin(), polygon.end());
        _vertices[static_cast<size_t>(base)].position.x += 1.0f / 256;  // as above: not SDL's copy way
        // A triangle cut by a rectangle stays convex, so a fan from its first point covers it:
        // five points give three triangles.
        for (int i = 2; i < static_cast<int>(polygon.size()); ++i) _indices.insert(_indices.end(), {base, base + i - 1, base + i});
    }
}

// Corners run lower left, lower right, upper right, upper left, and pixelRect counts y from the
// texture's bottom row.
void Renderer::DrawQuad(const Texture& texture, const Quad& corners, Rect pixelRect, Color tint, BlendMode blend) {
    // True means finished, which includes pictures that are off screen or too thin to see; false
    // asks for the triangles.
    if (CopyRectangle(texture, corners, pixelRect, tint, blend)) return;
    const float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
    const float u0 = pixelRect.x / w, u1 = (pixelRect.x + pixelRect.width) / w;
    // v runs down from the top row. In a texture 64 high, a rectangle at y = 16 with height 32
    // gets vBottom 0.75 and vTop 0.25.
    const float vBottom = 1 - pixelRect.y / h, vTop = 1 - (pixelRect.y + pixelRect.height) / h;
    const glm::vec2 uvs[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    const Color colors[4] = {tint, tint, tint, tint};
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(texture.Handle(*this), corners.data(), uvs, colors, 4, indices, 6, blend);
}

void Renderer::DrawSprite(const Sprite& sprite, const Quad& corners, Color tint, BlendMode blend) {
    if (sprite.GetTexture()) DrawQuad(*sprite.GetTexture(), corners, sprite.PixelRect(), tint, blend);
}

void Renderer::FillQuad(const Quad& corners, Color color, BlendMode blend) {
    const Color colors[4] = {color, color, color, color};
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(nullptr, corners.data(), nullptr, colors, 4, indices, 6, blend);
}

void Renderer::FillRect(Rect rect, Color color) {
    FillQuad({rect.Min(), glm::vec2(rect.x + rect.width, rect.y), rect.Max(), glm::vec2(rect.x, rect.y + rect.height)}, color);
}

// Builds a fan round the quad's centre in its own (s, t) square, then maps every point through
// Bilinear, so a turned or skewed quad sweeps correctly.
void Renderer::DrawRadial(const Texture& texture, const Quad& corners, Rect pixelRect, Color tint, float fill) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill <= 0) return;
    const float end = fill * 360.0f;
    // Swept clockwise from the top centre; the corners of the quad sit at 45, 135, 225 and 315.
    std::vector<float> angles{0};
    // Corners strictly before the end angle become fan points, keeping the outline square. A fill
    // of 0.5 ends at 180 and gives 0, 45, 135, 180: three triangles.
    for (float cornerAngle : {45.0f, 135.0f, 225.0f, 315.0f})
        if (cornerAngle < end) angles.push_back(cornerAngle);
    angles.push_back(end);
    std::vector<glm::vec2> st{{0.5f, 0.5f}};
    for (float a : angles) {
        const glm::vec2 d(std::sin(glm::radians(a)), std::cos(glm::radians(a)));
        // Dividing by the larger component pushes the direction out to the square's edge: 0
        // degrees gives (0.5, 1), 45 degrees gives (1, 1).
        st.push_back(glm::vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y))));
    }
    const float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
    std::vector<glm::vec2> positions, uvs;
    std::vector<Color> colors(st.size(), tint);
    std::vector<int> indices;
    for (size_t i = 0; i < st.size(); ++i) {
        positions.push_back(Bilinear(corners, st[i]));
        uvs.push_back({(pixelRect.x + st[i].x * pixelRect.width) / w, 1 - (pixelRect.y + st[i].y * pixelRect.height) / h});
        // Point 0 is the centre, so the first triangle can close only at the third point.
        if (i >= 2) indices.insert(indices.end(), {0, static_cast<int>(i - 1), static_cast<int>(i)});
    }
    DrawGeometry(texture.Handle(*this), positions.data(), uvs.data(), colors.data(), static_cast<int>(positions.size()),
                 indices.data(), static_cast<int>(indices.size()), BlendMode::Alpha);
}

// Alignment is the share of the text's size lying left of and below the position: (0, 0) puts the
// lower left corner there, (0.5, 0.5) centres the text.
void Renderer::DrawText(std::string_view text, glm::vec2 position, float pixelSize, Color color, glm::vec2 alignment,
                        float wrapWidth) {
    if (!_text) return;
    const auto entry = _text->Get(text, static_cast<int>(std::lround(pixelSize)), static_cast<int>(std::lround(wrapWidth)));
    if (!entry.texture) return;
    const glm::vec2 size(entry.size);
    const glm::vec2 lo = glm::round(position - alignment * size);  // whole pixels keep glyphs crisp
    const glm::vec2 positions[4] = {lo, lo + glm::vec2(size.x, 0), lo + size, lo + glm::vec2(0, size.y)};
    const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const Color colors[4] = {color, color, color, color};
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(entry.texture, positions, uvs, colors, 4, indices, 6, BlendMode::Alpha);
}

// Rounds size and wrap width just as DrawText does, so the measured size belongs to the same cache
// entry that is drawn.
glm::vec2 Renderer::MeasureText(std::string_view text, float pixelSize, float wrapWidth) {
    if (!_text) return {0, 0};
    return glm::vec2(
        _text->Get(text, static_cast<int>(std::lround(pixelSize)), static_cast<int>(std::lround(wrapWidth))).size);
}

void Renderer::PushClip(Rect rect) {
    if (!_clips.empty()) {
        const Rect& outer = _clips.back();
        // Keeping hi at or above lo stops disjoint rectangles from going negative: 150 to 200
        // inside 0 to 100 becomes 150 to 150, an empty clip that hides everything.
        const glm::vec2 lo = glm::max(rect.Min(), outer.Min()), hi = glm::max(lo, glm::min(rect.Max(), outer.Max()));
        rect = Rect::FromMinMax(lo, hi);
    }
    _clips.push_back(rect);
    ApplyClip();
}

void Renderer::PopClip() {
    // The entry below was already narrowed when pushed, so it can be applied again as it stands.
    if (!_clips.empty()) _clips.pop_back();
    ApplyClip();
}

void Renderer::ApplyClip() {
    if (!_renderer) return;
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const SDL_Rect sdl = ClipRectangle();
    SDL_RenderSetClipRect(_renderer, &sdl);
}

// Needs a non-empty stack; both callers check first.
SDL_Rect Renderer::ClipRectangle() const {
    const Rect& r = _clips.back();
    // Rounds outward so partly covered pixels stay visible: x = 10.4 with width 5 becomes 10 to
    // 16.
    const int x0 = static_cast<int>(std::floor(r.x)), x1 = static_cast<int>(std::ceil(r.x + r.width));
    const int y0 = static_cast<int>(std::floor(r.y)), y1 = static_cast<int>(std::ceil(r.y + r.height));
    // An empty SDL clip rectangle means "no clipping"; a one-pixel one off screen hides everything.
    return x1 > x0 && y1 > y0 ? SDL_Rect{x0, _height - y1, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
}

}  // namespace ka
