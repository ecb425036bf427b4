#include "engine/automation/Runtime.h"

#include <SDL.h>

#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/AssetRoots.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/ProjectLayers.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Template.h"
#include "engine/store/KeyValueStore.h"

namespace ka {

namespace {
// With no sound device nothing pulls the mixer, so a frame's worth of sound is mixed and dropped
// here; voices then end on time and headless runs stay the same from run to run.
class SilentAudio final : public Subsystem {
public:
    void Update() override {
        const int frames = static_cast<int>(48000 * Time::UnscaledDeltaTime());
        if (frames <= 0) return;
        _scratch.resize(static_cast<size_t>(frames) * 2);
        Mixer::Main().Mix(_scratch.data(), frames);
    }

private:
    std::vector<float> _scratch;
};

void UsePlayerDataFolder() {
    if (char* folder = SDL_GetPrefPath("Knockabout", "Knockabout")) {
        KeyValueStore::SetDefaultFolder(folder);
        SDL_free(folder);
    }
}
}  // namespace

struct Runtime::Modules {
    SilentAudio silentAudio;
    bool audioOpen = false;
};

Runtime::Runtime(const RuntimeOptions& options) : _options(options) {
    Random::Seed(options.seed);
    if (options.assetOverlay) AssetRoots::Default().AddOverlay(*options.assetOverlay);
    TemplateLibrary::Default().Clear();
    LoadProjectLayers();
    _engine = std::make_unique<Engine>();
    InstallSceneLoader(*_engine);
    _modules = std::make_unique<Modules>();
    UsePlayerDataFolder();
    if (!options.headless) _modules->audioOpen = Mixer::Main().Open();
    if (!_modules->audioOpen) _engine->AddSubsystem(&_modules->silentAudio);
    _lastTicks = SDL_GetPerformanceCounter();
}

Runtime::~Runtime() {
    _engine.reset();
    if (_modules->audioOpen) Mixer::Main().Close();
    Mixer::Main().StopAll();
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
