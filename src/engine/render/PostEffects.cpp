#include "engine/render/PostEffects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/render/Renderer.h"

namespace ka {
namespace {

constexpr int BrightScale = 4;  // the bright pass at a quarter of the frame's size
constexpr int GlowScale = 8;    // the blur at an eighth: each tap reaches 8 screen pixels
constexpr int BrightPower = 16;  // the bright pass keeps c^16: the sky and props fade, lamps and flashes stay
constexpr Uint8 BloomStrength = 150;
// Binomial weights of one blur direction, taps one glow pixel apart; they add up to one.
constexpr std::array<float, 7> Weights{1 / 64.0f, 6 / 64.0f, 15 / 64.0f, 20 / 64.0f, 15 / 64.0f, 6 / 64.0f, 1 / 64.0f};
constexpr float Grade[3] = {1.0f, 247 / 255.0f, 232 / 255.0f};

SDL_Texture* MakeTarget(SDL_Renderer* renderer, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, std::max(w, 1), std::max(h, 1));
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// The warm grade, darker towards the corners: multiplied over the frame.
SDL_Texture* MakeShade(SDL_Renderer* renderer, int w, int h) {
    std::vector<Uint8> pixels(static_cast<size_t>(w) * h * 4, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy) / std::sqrt(2.0f);
            const float edge = std::clamp((d - 0.45f) / 0.55f, 0.0f, 1.0f);
            const float light = 1 - edge * edge * 150 / 255.0f;
            Uint8* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
            for (int c = 0; c < 3; ++c) p[c] = static_cast<Uint8>(std::lround(Grade[c] * light * 255));
        }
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

PostEffects::PostEffects(Renderer& renderer)
    : _renderer(renderer.Native()), _width(renderer.Size().x), _height(renderer.Size().y) {
    _small = MakeTarget(_renderer, _width / BrightScale, _height / BrightScale);
    _bright = MakeTarget(_renderer, _width / BrightScale, _height / BrightScale);
    _glow = MakeTarget(_renderer, _width / GlowScale, _height / GlowScale);
    _across = MakeTarget(_renderer, _width / GlowScale, _height / GlowScale);
    // Full size: multiplied over the frame texel for texel, with no stretching to pay for.
    _shade = MakeShade(_renderer, std::max(_width, 1), std::max(_height, 1));
}

PostEffects::~PostEffects() {
    // The renderer frees these itself when it goes first.
    for (SDL_Texture* t : {_small, _bright, _glow, _across, _shade}) SDL_DestroyTexture(t);
}

void PostEffects::Apply(SDL_Texture* frame) {
    if (!_small || !_bright || !_glow || !_across || !_shade) return;
    BrightPass(frame);
    Blur();
    SDL_SetRenderTarget(_renderer, frame);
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
    for (int power = 1; power < BrightPower; power *= 2) {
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

void PostEffects::Blur() {
    BlurAlong(_glow, _across, 1, 0);
    BlurAlong(_across, _glow, 0, 1);
}

void PostEffects::BlurAlong(SDL_Texture* from, SDL_Texture* to, int dx, int dy) {
    int w = 0, h = 0;
    SDL_QueryTexture(from, nullptr, nullptr, &w, &h);
    SDL_SetRenderTarget(_renderer, to);
    Clear(_renderer);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_ADD);
    const int middle = static_cast<int>(Weights.size()) / 2;
    for (int i = 0; i < static_cast<int>(Weights.size()); ++i) {
        SDL_SetTextureAlphaMod(from, static_cast<Uint8>(std::lround(Weights[static_cast<size_t>(i)] * 255)));
        const SDL_Rect dst{(i - middle) * dx, (i - middle) * dy, w, h};
        SDL_RenderCopy(_renderer, from, nullptr, &dst);
    }
    SDL_SetTextureAlphaMod(from, 255);
}

}  // namespace ka
