/*
 * Brightens and shades a finished frame in place, in one of two ways chosen at construction. With
 * blends, light goes from the frame to `_bright`, is shrunk into `_glow`, is blurred through
 * `_across` back into `_glow`, and is then added to the frame before `_shade` is multiplied over
 * it. With its own passes, the frame's bytes are read back, handed to PixelPost and uploaded
 * again. Sizes are taken once, so a resized renderer needs a new object.
 */
#include "engine/render/PostEffects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/render/PostLook.h"
#include "engine/render/Renderer.h"

namespace ka {
namespace {

using namespace post_look;

// Sizes are held to at least 1, since a frame under 8 pixels wide divides to 0 at the glow's
// scale. Linear scaling is what smooths the later shrinking and enlarging.
SDL_Texture* MakeTarget(SDL_Renderer* renderer, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, std::max(w, 1), std::max(h, 1));
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// The warm grade, darker towards the corners, as RGBA bytes multiplied over the frame.
std::vector<Uint8> ShadePixels(int w, int h) {
    std::vector<Uint8> pixels(static_cast<size_t>(w) * h * 4, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
            // Distance from the centre, scaled so that a corner is 1. Within 0.45 there is no
            // darkening; at the corner light falls to 1 - 150/255, about 0.41, giving roughly
            // (105, 102, 96) after the grade.
            const float d = std::sqrt(dx * dx + dy * dy) / std::sqrt(2.0f);
            const float edge = std::clamp((d - 0.45f) / 0.55f, 0.0f, 1.0f);
            const float light = 1 - edge * edge * 150 / 255.0f;
            Uint8* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
            for (int c = 0; c < 3; ++c) p[c] = static_cast<Uint8>(std::lround(Grade[c] * light * 255));
        }
    return pixels;
}

SDL_Texture* MakeShade(SDL_Renderer* renderer, int w, int h) {
    const std::vector<Uint8> pixels = ShadePixels(w, h);
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_MOD);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

void Clear(SDL_Renderer* renderer) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
}

}  // namespace

// A null renderer or a failed query falls back to Blends.
PostEffects::Way PostEffects::WayFor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) return Way::OwnPasses;
    return Way::Blends;
}

PostEffects::PostEffects(Renderer& renderer) : PostEffects(renderer, WayFor(renderer.Native())) {}

PostEffects::PostEffects(Renderer& renderer, Way way)
    : _renderer(renderer.Native()), _width(renderer.Size().x), _height(renderer.Size().y) {
    const int w = std::max(_width, 1), h = std::max(_height, 1);
    if (way == Way::OwnPasses) {
        // The textures stay null this way; a filled `_pixels` is what Apply goes by.
        _pixels.emplace(w, h, ShadePixels(w, h));
        _framePixels.resize(static_cast<size_t>(w) * h * 4);
        return;
    }
    _small = MakeTarget(_renderer, _width / BrightScale, _height / BrightScale);
    _bright = MakeTarget(_renderer, _width / BrightScale, _height / BrightScale);
    _glow = MakeTarget(_renderer, _width / GlowScale, _height / GlowScale);
    _across = MakeTarget(_renderer, _width / GlowScale, _height / GlowScale);
    // Full size: multiplied over the frame texel for texel, with no stretching to pay for.
    _shade = MakeShade(_renderer, w, h);
}

PostEffects::~PostEffects() {
    // The renderer frees these itself when it goes first.
    for (SDL_Texture* t : {_small, _bright, _glow, _across, _shade})
        if (t) SDL_DestroyTexture(t);
}

void PostEffects::Apply(SDL_Texture* frame) {
    if (_pixels) {
        // Reading the frame back and writing it again are plain copies on the software renderer.
        SDL_SetRenderTarget(_renderer, frame);
        // Reads from the current target, hence the switch just before. On failure the frame keeps
        // its unprocessed picture.
        if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, _framePixels.data(), _width * 4) != 0) return;
        _pixels->Apply(_framePixels.data());
        SDL_UpdateTexture(frame, nullptr, _framePixels.data(), _width * 4);
        return;
    }
    if (!_small || !_bright || !_glow || !_across || !_shade) return;
    BrightPass(frame);
    Blur();
    SDL_SetRenderTarget(_renderer, frame);
    // The glow goes on before the shade, so the grade and vignette tint and darken it too. The
    // alpha scales what is added: a glow of 255 adds 150.
    SDL_SetTextureBlendMode(_glow, SDL_BLENDMODE_ADD);
    SDL_SetTextureAlphaMod(_glow, BloomStrength);
    SDL_RenderCopy(_renderer, _glow, nullptr, nullptr);
    SDL_RenderCopy(_renderer, _shade, nullptr, nullptr);
}

void PostEffects::BrightPass(SDL_Texture* frame) {
    SDL_SetTextureScaleMode(frame, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(_renderer, _bright);
    SDL_RenderCopy(_renderer, frame, nullptr, nullptr);
    SDL_SetTextureScaleMode(frame, SDL_ScaleModeNearest);
    // bright *= bright, through the small target as scratch
    for (int i = 0; i < Squarings; ++i) {
        SDL_SetRenderTarget(_renderer, _small);
        SDL_SetTextureBlendMode(_bright, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(_renderer, _bright, nullptr, nullptr);
        SDL_SetRenderTarget(_renderer, _bright);
        SDL_SetTextureBlendMode(_small, SDL_BLENDMODE_MOD);
        SDL_RenderCopy(_renderer, _small, nullptr, nullptr);
    }
    SDL_SetRenderTarget(_renderer, _glow);
    SDL_SetTextureBlendMode(_bright, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(_renderer, _bright, nullptr, nullptr);
}

// Two passes of 7 copies stand in for 49, and the result ends in `_glow`, where Apply expects it.
void PostEffects::Blur() {
    BlurAlong(_glow, _across, 1, 0);
    BlurAlong(_across, _glow, 0, 1);
}

void PostEffects::BlurAlong(SDL_Texture* from, SDL_Texture* to, int dx, int dy) {
    int w = 0, h = 0;
    SDL_QueryTexture(from, nullptr, nullptr, &w, &h);
    SDL_SetRenderTarget(_renderer, to);
    // The copies add up, so last frame's contents must go. Alpha is cleared to 255 because adding
    // leaves it alone and the next pass multiplies by it.
    Clear(_renderer);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_ADD);
    const int middle = static_cast<int>(BlurTaps.size()) / 2;
    for (int i = 0; i < static_cast<int>(BlurTaps.size()); ++i) {
        SDL_SetTextureAlphaMod(from, BlurTaps[static_cast<size_t>(i)]);
        // Shifts run from -3 to 3 pixels along one axis.
        const SDL_Rect dst{(i - middle) * dx, (i - middle) * dy, w, h};
        SDL_RenderCopy(_renderer, from, nullptr, &dst);
    }
    SDL_SetTextureAlphaMod(from, 255);
}

}  // namespace ka
