#include "engine/automation/Runtime.h"

#include <SDL.h>

#include "engine/core/AssetRoots.h"
#include "engine/core/Random.h"
#include "engine/data/ProjectLayers.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Template.h"

namespace ka {

struct Runtime::Modules {};

Runtime::Runtime(const RuntimeOptions& options) : _options(options) {
    Random::Seed(options.seed);
    if (options.assetOverlay) AssetRoots::Default().AddOverlay(*options.assetOverlay);
    TemplateLibrary::Default().Clear();
    LoadProjectLayers();
    _engine = std::make_unique<Engine>();
    InstallSceneLoader(*_engine);
    _modules = std::make_unique<Modules>();
    _lastTicks = SDL_GetPerformanceCounter();
}

Runtime::~Runtime() {
    _engine.reset();
    _modules.reset();
}

void Runtime::Frame() {
    float dt = _options.headlessFrameTime;
    if (!_options.headless) {
        const uint64_t now = SDL_GetPerformanceCounter();
        dt = static_cast<float>(static_cast<double>(now - _lastTicks) / static_cast<double>(SDL_GetPerformanceFrequency()));
        _lastTicks = now;
        if (dt > 0.25f) dt = 0.25f;  // a stall (a dragged window, a debugger) is not a time jump
    }
    _engine->Frame(dt);
}

void Runtime::Run() {
    while (!_engine->QuitRequested()) Frame();
}

}  // namespace ka
