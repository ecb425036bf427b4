#include "engine/automation/Runtime.h"

#include <SDL.h>

#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/automation/EngineTypes.h"
#include "engine/automation/UiTouchBridge.h"
#include "engine/core/AssetRoots.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/ProjectLayers.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Template.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/LocalAdService.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"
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

// In frame order: devices first, then the world, the interface over it, and the tweens.
struct Runtime::Modules {
    Modules(Engine& engine, const RuntimeOptions& options)
        : renderer(engine, RendererOptions{.width = options.size.x, .height = options.size.y, .headless = options.headless,
                                          .drawOnDemand = true}), ui(engine), bridge(input, ui), tweens(engine) {
        engine.RemoveSubsystem(&renderer);
        engine.RemoveSubsystem(&ui);
        engine.RemoveSubsystem(&tweens);
        for (Subsystem* s : std::initializer_list<Subsystem*>{&input, &physics, &ui, &tweens, &renderer})
            engine.AddSubsystem(s);
    }

    InputSystem input;
    PhysicsWorld physics;
    Renderer renderer;
    Ui ui;
    UiTouchBridge bridge;
    Tweens tweens;
    SilentAudio silentAudio;
    bool audioOpen = false;
    std::unique_ptr<AdService> ads;
};

Runtime::Runtime(const RuntimeOptions& options) : _options(options) {
    RegisterEngineTypes(TypeRegistry::Default());
    if (options.gameTypes) options.gameTypes(TypeRegistry::Default());
    Random::Seed(options.seed);
    if (options.headless) {
        // No window and no sound device: nothing on the machine is asked for either.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    _previousRoots = AssetRoots::Default().Roots();
    if (options.assetOverlay) AssetRoots::Default().AddOverlay(*options.assetOverlay);
    TemplateLibrary::Default().Clear();
    LoadProjectLayers();
    _engine = std::make_unique<Engine>();
    InstallSceneLoader(*_engine);
    _modules = std::make_unique<Modules>(*_engine, options);
    _modules->input.SetScreenSize(glm::vec2(_modules->renderer.Size()));
    _modules->ads = InstallLocalAdService(*_engine);
    UsePlayerDataFolder();
    if (!options.headless) _modules->audioOpen = Mixer::Main().Open();
    if (!_modules->audioOpen) _engine->AddSubsystem(&_modules->silentAudio);
    _lastTicks = SDL_GetPerformanceCounter();
}

Runtime::~Runtime() {
    // The scene goes first, while the modules its components speak to still exist.
    for (const auto& root : _engine->Roots()) root->Destroy();
    _engine->FlushDestroyed();
    if (_modules->audioOpen) Mixer::Main().Close();
    Mixer::Main().StopAll();
    _modules.reset();
    _engine.reset();
    AssetRoots::Default().SetRoots(_previousRoots);
    TemplateLibrary::Default().Clear();
}

InputSystem& Runtime::Input() { return _modules->input; }
PhysicsWorld& Runtime::Physics() { return _modules->physics; }
Renderer& Runtime::Render() { return _modules->renderer; }
Ui& Runtime::Interface() { return _modules->ui; }
Tweens& Runtime::Tweening() { return _modules->tweens; }

void Runtime::Frame() {
    float dt = _options.headlessFrameTime;
    if (!_options.headless) {
        const uint64_t now = SDL_GetPerformanceCounter();
        dt = static_cast<float>(static_cast<double>(now - _lastTicks) / static_cast<double>(SDL_GetPerformanceFrequency()));
        _lastTicks = now;
        if (dt > 0.25f) dt = 0.25f;  // a stall (a dragged window, a debugger) is not a time jump
    }
    // Fingers are read on the screen as the renderer last drew it, which follows the window.
    _modules->input.SetScreenSize(glm::vec2(_modules->renderer.Size()));
    _engine->Frame(dt);
}

void Runtime::Run() {
    while (!_engine->QuitRequested()) Frame();
}

}  // namespace ka
