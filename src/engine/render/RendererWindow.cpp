// Where the frame goes: the window (or, headless, an off-screen picture) with its SDL renderer,
// presenting, and reading the frame back (pixels, PNG capture).
#include "engine/render/Renderer.h"

#include <SDL_image.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/PostEffects.h"
#include "engine/render/TextCache.h"

namespace ka {
namespace {

// Sets up where frames are drawn and gets them out again. Headless, which SDL's dummy video driver
// also implies, a software renderer draws on a surface; otherwise a window gets an accelerated
// renderer, or a software one if that fails. Either way the frame is collected in _sceneTarget,
// which is remade when the window's output size changes. Present copies it to the window, while
// PixelAt and CaptureFrame read it through FramePixels, which keeps the pixels until _frameRead is
// cleared.
bool DummyVideo() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::strcmp(driver, "dummy") == 0;
}

}  // namespace

// _drawOnDemand is computed from _headless, so the class must declare _headless first. If no
// renderer can be made, the constructor stops early and _text stays null, which the text calls
// check for.
Renderer::Renderer(Engine& engine, RendererOptions options)
    : Subsystem(FrameOrder::Render),
      _engine(engine),
      _width(options.width),
      _height(options.height),
      _headless(options.headless || DummyVideo()),
      _drawOnDemand(_headless && options.drawOnDemand) {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    IMG_Init(IMG_INIT_PNG);
    if (_headless) {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32);
        _renderer = SDL_CreateSoftwareRenderer(_surface);
    } else {
        _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _width, _height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!_window) LogError(std::string("cannot open a window: ") + SDL_GetError());
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
        if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!_renderer) {
        LogError(std::string("cannot create a renderer: ") + SDL_GetError());
        return;
    }
    SDL_RendererInfo info{};
    // Asks the renderer itself, because a window may have fallen back to software too. DrawInto
    // and DrawPicture choose their pixel path by this.
    _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // Comes before MakeTargets so the first target already has the real output size; with no
    // target yet, it only records the size.
    FollowWindowSize();
    MakeTargets();
    _text = std::make_unique<TextCache>(_renderer, _engine.Assets().Roots());
}

// The old effects go before the target is replaced, and new ones are made once the new target
// exists. Clearing _frameRead keeps pixels of the old size from being handed out.
void Renderer::MakeTargets() {
    _post.reset();
    if (_sceneTarget) SDL_DestroyTexture(_sceneTarget);
    _sceneTarget = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, _width, _height);
    SDL_SetTextureScaleMode(_sceneTarget, SDL_ScaleModeNearest);
    _post = std::make_unique<PostEffects>(*this);
    _frameRead = false;
}

void Renderer::FollowWindowSize() {
    if (!_window) return;
    int w = 0, h = 0;
    // Output is measured in pixels, not window units: on a high-density display an 800 by 600
    // window may give 1600 by 1200.
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    // An empty output size keeps the last good one, so no target of zero size is made.
    if (w <= 0 || h <= 0 || (w == _width && h == _height)) return;
    _width = w;
    _height = h;
    if (_sceneTarget) MakeTargets();
}

Renderer::~Renderer() {
    // DrawInto stores this mark in each picture as its owner, so it goes before the renderer
    // destroys their textures.
    _liveness.reset();
    _post.reset();
    _text.reset();
    if (_renderer) {
        SDL_SetRenderTarget(_renderer, nullptr);  // SDL leaks a little when its current target goes
        SDL_DestroyRenderer(_renderer);          // frees every texture made on it
    }
    // Freed after the software renderer that draws on it.
    if (_surface) SDL_FreeSurface(_surface);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Renderer::Present() {
    if (_headless) return;
    SDL_SetRenderTarget(_renderer, nullptr);
    // The frame is the window's size, so it goes across texel for texel.
    SDL_SetTextureBlendMode(_sceneTarget, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(_renderer, _sceneTarget, nullptr, nullptr);
    SDL_RenderPresent(_renderer);
}

// Returns rows from the top down, four bytes a pixel. The reference is to _frame itself, so a
// later read overwrites it.
const std::vector<std::uint8_t>& Renderer::FramePixels() const {
    if (_framePending) const_cast<Renderer*>(this)->DrawFrame();  // reading a frame is what draws it headless
    if (!_frameRead && _renderer) {
        // Zeroed first, so a failed read leaves clear pixels, not old ones.
        _frame.assign(static_cast<size_t>(_width) * _height * 4, 0);
        SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
        SDL_SetRenderTarget(_renderer, _sceneTarget);
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, _frame.data(), _width * 4);
        SDL_SetRenderTarget(_renderer, previous);
        _frameRead = true;
    }
    return _frame;
}

Color Renderer::PixelAt(int x, int y) const {
    const auto& frame = FramePixels();
    if (x < 0 || y < 0 || x >= _width || y >= _height || frame.empty()) return Color::Clear();
    // y counts up from the bottom while rows are stored from the top: with a height of 600, y = 0
    // reads row 599.
    const std::uint8_t* p = &frame[(static_cast<size_t>(_height - 1 - y) * _width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Renderer::CaptureFrame(const std::filesystem::path& path) const {
    const auto& frame = FramePixels();
    if (frame.empty()) return false;
    // The surface borrows the frame's memory without copying, so freeing it leaves _frame intact.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(frame.data()), _width, _height,
                                                              32, _width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool ok = surface && IMG_SavePNG(surface, path.string().c_str()) == 0;
    if (!ok) LogError("cannot save frame to " + path.string());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace ka
