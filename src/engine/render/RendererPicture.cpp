// Drawn pictures: drawn once into a texture of their own (DrawInto), laid over the screen often
// (DrawPicture).
#include "engine/render/Renderer.h"

#include <functional>

#include "engine/render/DrawnPicture.h"
#include "engine/render/SdlValues.h"

namespace ka {
namespace {

// x / 255 rounded down, exactly, for every x up to 255 * 255; shifts and adds run many lanes wide.
constexpr unsigned Div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

// Lays `from` (RGBA rows `fromStride` bytes apart) over `to` (`width` x `height` RGBA, rows
// packed) tinted by `tint`, with the very byte arithmetic of SDL's blended software triangles:
// modulate, premultiply, then add to what stays of the screen. (Premultiplying an opaque texel
// and keeping none of the screen under it, or all of it under a clear one, change nothing, so
// no pixel needs a branch.)
void BlendLikeTriangles(const std::uint8_t* from, int fromStride, std::uint8_t* to, int width, int height, SDL_Color tint) {
    const unsigned mr = tint.r, mg = tint.g, mb = tint.b, ma = tint.a;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* s = from + static_cast<size_t>(y) * fromStride;
        std::uint8_t* d = to + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, s += 4, d += 4) {
            const unsigned a = Div255(s[3] * ma), keep = 255 - a;
            d[0] = static_cast<std::uint8_t>(Div255(Div255(s[0] * mr) * a) + Div255(keep * d[0]));
            d[1] = static_cast<std::uint8_t>(Div255(Div255(s[1] * mg) * a) + Div255(keep * d[1]));
            d[2] = static_cast<std::uint8_t>(Div255(Div255(s[2] * mb) * a) + Div255(keep * d[2]));
            d[3] = static_cast<std::uint8_t>(a + Div255(keep * d[3]));
        }
    }
}

}  // namespace

bool Renderer::DrawInto(DrawnPicture& picture, glm::ivec2 size, const std::function<void()>& draw) {
    if (!_renderer || size.x <= 0 || size.y <= 0) return false;
    if (!picture.MadeBy(*this) || picture._size != size) {
        picture.Release();
        picture._texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
        if (!picture._texture) return false;
        SDL_SetTextureScaleMode(picture._texture, SDL_ScaleModeNearest);
        picture._size = size;
        picture._owner = _liveness;
    }
    // The picture stands in for the screen: its size is what y is flipped and triangles are cut by.
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    const glm::ivec2 screen{_width, _height};
    std::vector<Rect> clips;
    clips.swap(_clips);
    _width = size.x;
    _height = size.y;
    SDL_SetRenderTarget(_renderer, picture._texture);
    ApplyClip();
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    _drawingInto = true;
    draw();
    _drawingInto = false;
    picture._pixels.clear();
    if (_software) {
        picture._pixels.resize(static_cast<size_t>(size.x) * size.y * 4);
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture._pixels.data(), size.x * 4);
    }
    _width = screen.x;
    _height = screen.y;
    SDL_SetRenderTarget(_renderer, previous);
    _clips.swap(clips);
    ApplyClip();
    return true;
}

void Renderer::DrawPicture(const DrawnPicture& picture, glm::ivec2 lowerLeft, Color tint) {
    if (!picture.MadeBy(*this)) return;
    const SDL_Rect placed{lowerLeft.x, _height - lowerLeft.y - picture._size.y, picture._size.x, picture._size.y};
    const SDL_Color c = ToSdl(tint);
    SDL_Texture* target = SDL_GetRenderTarget(_renderer);
    if (!_software || !target || picture._pixels.empty()) {
        SDL_SetTextureColorMod(picture._texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(picture._texture, c.a);
        SDL_SetTextureBlendMode(picture._texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(_renderer, picture._texture, nullptr, &placed);
        return;
    }
    // SDL's software renderer blends a rectangle copy with other rounding than its triangles, so
    // the picture is blended here the triangles' way, over the part of the screen it covers.
    SDL_Rect area;
    const SDL_Rect screen{0, 0, _width, _height};
    if (!SDL_IntersectRect(&placed, &screen, &area)) return;
    if (!_clips.empty()) {
        const SDL_Rect clip = ClipRectangle();
        if (!SDL_IntersectRect(&area, &clip, &area)) return;
    }
    _blendBuffer.resize(static_cast<size_t>(area.w) * area.h * 4);
    if (SDL_RenderReadPixels(_renderer, &area, SDL_PIXELFORMAT_RGBA32, _blendBuffer.data(), area.w * 4) != 0) return;
    BlendLikeTriangles(picture._pixels.data() + (static_cast<size_t>(area.y - placed.y) * placed.w + (area.x - placed.x)) * 4,
                       placed.w * 4, _blendBuffer.data(), area.w, area.h, c);
    SDL_UpdateTexture(target, &area, _blendBuffer.data(), area.w * 4);
}

}  // namespace ka
