// World pictures that are rectangles under any turn, scale or mirror go by SDL's rectangle copy.
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/render/SdlValues.h"
#include "engine/render/Texture.h"

namespace ka {

bool Renderer::CopyRectangle(const Texture& texture, const Quad& corners, Rect pixelRect, Color tint, BlendMode blend) {
    // SDL's software triangles snap texture coordinates to whole texels at the corners and miss
    // the last row and column; its rectangle copy (turned and flipped if need be) samples every
    // texel. Any sprite under a rotation, scale and mirror is such a rectangle.
    SDL_Texture* handle = texture.Handle(*this);
    if (!handle) return false;
    // The copy takes whole texels only; part of a texel (a squeezed slice of a sliced image) goes
    // through the triangles.
    auto whole = [](float v) { return std::abs(v - std::round(v)) < 1e-3f; };
    if (!whole(pixelRect.x) || !whole(pixelRect.y) || !whole(pixelRect.width) || !whole(pixelRect.height)) return false;
    // Only the world's pictures, whose every texel matters (painted wounds); the interface's sliced
    // images keep the triangles they were laid out for.
    if (!_drawingWorld) return false;
    const glm::vec2 across = corners[1] - corners[0], up = corners[3] - corners[0];
    const float width = glm::length(across), height = glm::length(up);
    if (width < 1e-3f || height < 1e-3f) return true;
    const bool parallelogram = glm::length(corners[2] - (corners[1] + up)) < 0.01f;
    if (!parallelogram || std::abs(glm::dot(across, up)) > 1e-3f * width * height) return false;
    const glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
    const float radius = (width + height) * 0.5f;
    const float w = static_cast<float>(_width), h = static_cast<float>(_height);
    if (centre.x + radius < 0 || centre.y + radius < 0 || centre.x - radius > w || centre.y - radius > h) return true;
    constexpr float Largest = 4096;  // SDL turns the picture in memory at its drawn size
    if (width > Largest || height > Largest) {
        // Only the whole texels over the screen, found in the quad's own (s, t) frame.
        glm::vec2 lo(1), hi(0);
        for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(w, 0), glm::vec2(w, h), glm::vec2(0, h)}) {
            const glm::vec2 st(glm::dot(p - corners[0], across) / (width * width), glm::dot(p - corners[0], up) / (height * height));
            lo = glm::min(lo, st);
            hi = glm::max(hi, st);
        }
        const glm::vec2 texels = pixelRect.Size();
        lo = glm::clamp(glm::floor(lo * texels) / texels, 0.0f, 1.0f);
        hi = glm::clamp(glm::ceil(hi * texels) / texels, 0.0f, 1.0f);
        if (hi.x <= lo.x || hi.y <= lo.y) return true;
        if ((hi.x - lo.x) * width > Largest || (hi.y - lo.y) * height > Largest) return false;
        const Quad part{Bilinear(corners, lo), Bilinear(corners, {hi.x, lo.y}), Bilinear(corners, hi), Bilinear(corners, {lo.x, hi.y})};
        const Rect partPixels{pixelRect.x + lo.x * texels.x, pixelRect.y + lo.y * texels.y, (hi.x - lo.x) * texels.x,
                              (hi.y - lo.y) * texels.y};
        return CopyRectangle(texture, part, partPixels, tint, blend);
    }
    const SDL_Rect source{static_cast<int>(std::lround(pixelRect.x)),
                          texture.Height() - static_cast<int>(std::lround(pixelRect.y + pixelRect.height)),
                          static_cast<int>(std::lround(pixelRect.width)), static_cast<int>(std::lround(pixelRect.height))};
    SDL_FRect target{centre.x - width * 0.5f, h - centre.y - height * 0.5f, width, height};
    // A mirror is a flip top to bottom turned half way round; SDL turns clockwise on its y-down screen.
    const bool mirrored = across.x * up.y - across.y * up.x < 0;
    const double angle = -glm::degrees(std::atan2(across.y, across.x));
    const double quarters = angle / 90;
    if (std::abs(quarters - std::round(quarters)) < 1e-4) {
        // Square to the screen: placed on whole pixels, or SDL's rounding of a picture half a pixel
        // off loses a column of texels (a crate a pixel narrower than its neighbour).
        const bool turned = static_cast<long>(std::lround(quarters)) % 2 != 0;
        const glm::vec2 size = glm::round(glm::vec2(width, height));
        const glm::vec2 footprint = turned ? glm::vec2(size.y, size.x) : size;
        const glm::vec2 lowest = glm::round(glm::vec2(centre.x, h - centre.y) - footprint * 0.5f);
        const glm::vec2 middle = lowest + footprint * 0.5f;
        target = {middle.x - size.x * 0.5f, middle.y - size.y * 0.5f, size.x, size.y};
    }
    const SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(handle, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(handle, c.a);
    SDL_SetTextureBlendMode(handle, ToSdl(blend));
    SDL_RenderCopyExF(_renderer, handle, &source, &target, angle, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    SDL_SetTextureColorMod(handle, 255, 255, 255);
    SDL_SetTextureAlphaMod(handle, 255);
    return true;
}

}  // namespace ka
