#pragma once
#include <SDL.h>

namespace ka {

class Renderer;

// The camera's post-processing, from render targets and blend modes only (no shaders): a bloom
// (a small copy of the frame multiplied by itself so only bright parts stay, spread and added
// back), a slight warm grade and a vignette.
class PostEffects {
public:
    explicit PostEffects(Renderer& renderer);
    ~PostEffects();
    PostEffects(const PostEffects&) = delete;
    PostEffects& operator=(const PostEffects&) = delete;

    // Leaves the renderer drawing into `frame` again.
    void Apply(SDL_Texture* frame);

private:
    SDL_Renderer* _renderer;
    int _width;
    int _height;
    SDL_Texture* _small = nullptr;   // the frame at a quarter size
    SDL_Texture* _bright = nullptr;  // its bright parts
    SDL_Texture* _vignette = nullptr;
};

}  // namespace ka
