#include "engine/render/PostEffects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Renderer.h"

namespace ka {
namespace {

constexpr int Downscale = 4;
constexpr Uint8 BloomStrength = 34;  // alpha of each of the four spread copies added back
constexpr int BrightPower = 8;      // the bright pass keeps c^8: only light sources and highlights glow
constexpr SDL_Color Grade{255, 247, 232, 255};

SDL_Texture* MakeTarget(SDL_Renderer* renderer, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// Black, clear in the middle and darker towards the corners.
SDL_Texture* MakeVignette(SDL_Renderer* renderer, int w, int h) {
    std::vector<Uint8> pixels(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy) / std::sqrt(2.0f);
            const float a = std::clamp((d - 0.45f) / 0.55f, 0.0f, 1.0f);
            pixels[(static_cast<size_t>(y) * w + x) * 4 + 3] = static_cast<Uint8>(a * a * 150);
        }
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

}  // namespace

PostEffects::PostEffects(Renderer& renderer)
    : _renderer(renderer.Native()), _width(renderer.Size().x), _height(renderer.Size().y) {
    const int w = std::max(_width / Downscale, 1), h = std::max(_height / Downscale, 1);
    _small = MakeTarget(_renderer, w, h);
    _bright = MakeTarget(_renderer, w, h);
    _vignette = MakeVignette(_renderer, w, h);
}

PostEffects::~PostEffects() {
    // The renderer frees these itself when it goes first.
    SDL_DestroyTexture(_small);
    SDL_DestroyTexture(_bright);
    SDL_DestroyTexture(_vignette);
}

void PostEffects::Apply(SDL_Texture* frame) {
    if (!_small || !_bright || !_vignette) return;
    SDL_SetTextureScaleMode(frame, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(_renderer, _small);
    SDL_RenderCopy(_renderer, frame, nullptr, nullptr);
    SDL_SetTextureScaleMode(frame, SDL_ScaleModeNearest);

    // c to a high power: the sky and the props fade away, lamps and flashes stay.
    SDL_SetRenderTarget(_renderer, _bright);
    SDL_SetTextureBlendMode(_small, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(_renderer, _small, nullptr, nullptr);
    SDL_SetTextureBlendMode(_bright, SDL_BLENDMODE_MOD);
    for (int power = 1; power < BrightPower; power *= 2) {
        // bright *= bright, through the small target as scratch
        SDL_SetRenderTarget(_renderer, _small);
        SDL_SetTextureBlendMode(_bright, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(_renderer, _bright, nullptr, nullptr);
        SDL_SetRenderTarget(_renderer, _bright);
        SDL_SetTextureBlendMode(_small, SDL_BLENDMODE_MOD);
        SDL_RenderCopy(_renderer, _small, nullptr, nullptr);
    }

    SDL_SetRenderTarget(_renderer, frame);
    SDL_SetTextureBlendMode(_bright, SDL_BLENDMODE_ADD);
    SDL_SetTextureAlphaMod(_bright, BloomStrength);
    const int spread = 5 * Downscale;
    const SDL_Rect offsets[4] = {{-spread, -spread / 2, _width, _height},
                                 {spread, spread / 2, _width, _height},
                                 {spread / 2, -spread, _width, _height},
                                 {-spread / 2, spread, _width, _height}};
    for (const SDL_Rect& dst : offsets) SDL_RenderCopy(_renderer, _bright, nullptr, &dst);

    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_MOD);
    SDL_SetRenderDrawColor(_renderer, Grade.r, Grade.g, Grade.b, Grade.a);
    SDL_RenderFillRect(_renderer, nullptr);
    SDL_RenderCopy(_renderer, _vignette, nullptr, nullptr);
}

}  // namespace ka
