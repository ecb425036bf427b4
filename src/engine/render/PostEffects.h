#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/PixelPost.h"

namespace ka {

class Renderer;

// The camera's post-processing, from render targets and blend modes only (no shaders):
//  - bloom: the frame at a quarter size multiplied by itself until only light sources and
//    highlights are left, shrunk once more, blurred across and then down (a separable blur, a few
//    shifted copies each way), and added back once, smoothly enlarged;
//  - a warm grade and a vignette, one picture multiplied over the frame in a single pass.
// On SDL's software renderer, where each of those blends is a slow general loop over pixels, the
// same steps run as passes of our own over the frame's bytes (PixelPost); a renderer on the
// graphics card blends.
class PostEffects {
public:
    enum class Way { Blends, OwnPasses };
    static Way WayFor(SDL_Renderer* renderer);

    explicit PostEffects(Renderer& renderer);
    PostEffects(Renderer& renderer, Way way);
    ~PostEffects();
    PostEffects(const PostEffects&) = delete;
    PostEffects& operator=(const PostEffects&) = delete;

    // Leaves the renderer drawing into `frame` again.
    void Apply(SDL_Texture* frame);

private:
    void BrightPass(SDL_Texture* frame);
    void Blur();
    void BlurAlong(SDL_Texture* from, SDL_Texture* to, int dx, int dy);

    SDL_Renderer* _renderer;
    int _width;
    int _height;
    SDL_Texture* _small = nullptr;   // the frame at a quarter size, then scratch
    SDL_Texture* _bright = nullptr;  // its bright parts
    SDL_Texture* _glow = nullptr;    // the bright parts at an eighth, blurred
    SDL_Texture* _across = nullptr;  // the blur's first half
    SDL_Texture* _shade = nullptr;   // grade times vignette, for the blends
    std::optional<PixelPost> _pixels;  // for the passes of our own
    std::vector<std::uint8_t> _framePixels;
};

}  // namespace ka
