#include "engine/runtime/Runtime.h"

#include <SDL.h>

#include <functional>
#include <iostream>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/automation/EngineSteps.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/UiTouchBridge.h"
#include "engine/core/Subsystem.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/LocalAdService.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"

namespace ka {

namespace {
// With no sound device nothing pulls the mixer, so a frame's worth of sound is mixed and dropped
// here; voices then end on time and headless runs stay the same from run to run.
class SilentAudio final : public Subsystem {
public:
    SilentAudio(Engine& engine, Mixer& mixer) : Subsystem(FrameOrder::Audio), _engine(engine), _mixer(mixer) {}
    void Update() override {
        const int frames = static_cast<int>(48000 * _engine.Time().UnscaledDeltaTime());
        if (frames <= 0) return;
        _scratch.resize(static_cast<size_t>(frames) * 2);
        _mixer.Mix(_scratch.data(), frames);
    }

private:
    Engine& _engine;
    Mixer& _mixer;
    std::vector<float> _scratch;
};

// Fingers are read on the screen as the renderer last drew it, which follows the window.
class InputScreen final : public Subsystem {
public:
    InputScreen(InputSystem& input, const Renderer& renderer)
        : Subsystem(FrameOrder::Screen), _input(input), _renderer(renderer) {}
    void FrameBegin() override { _input.SetScreenSize(glm::vec2(_renderer.Size())); }

private:
    InputSystem& _input;
    const Renderer& _renderer;
};

std::filesystem::path PlayerDataFolder(const RuntimeOptions& options) {
    if (options.dataFolder) return *options.dataFolder;
    if (options.appName.empty()) return {};
    std::filesystem::path folder;
    if (char* pref = SDL_GetPrefPath(options.appName.c_str(), options.appName.c_str())) {
        folder = pref;
        SDL_free(pref);
    }
    if (folder.empty()) std::cerr << "Runtime: the platform has no data folder for " << options.appName << "; settings will not be saved\n";
    return folder;
}

std::vector<std::filesystem::path> AssetRootsFor(const RuntimeOptions& options) {
    std::vector<std::filesystem::path> roots{KA_ASSET_DIR};
    if (options.assetOverlay) roots.insert(roots.begin(), *options.assetOverlay);
    return roots;
}
}  // namespace

// Built in the order the services need each other; each takes its turn in the frame by its own
// order value (Subsystem.h), and they go in reverse when the engine does.
Runtime::Runtime(const RuntimeOptions& options) : _options(options) {
    RegisterCoreSteps(_steps);
    RegisterModuleSteps(_steps);
    RegisterRecordStep(_steps);
    if (options.headless) {
        // No window and no sound device: nothing on the machine is asked for either.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    _engine = std::make_unique<Engine>(AssetRootsFor(options));
    Engine& engine = *_engine;
    RegisterEngineTypes(engine.Types());
    if (options.gameTypes) options.gameTypes(engine.Types());
    engine.Rng().Seed(options.seed);
    InstallSceneLoader(engine);

    Mixer& mixer = engine.Emplace<Mixer>();
    engine.Emplace<KeyValueStore>(PlayerDataFolder(options));
    InputSystem& input = engine.Emplace<InputSystem>();
    PhysicsWorld& physics = engine.Emplace<PhysicsWorld>();
    Renderer& renderer = engine.Emplace<Renderer>(
        RendererOptions{.width = options.size.x, .height = options.size.y, .headless = options.headless,
                        .title = options.windowTitle, .drawOnDemand = true});
    renderer.SetWorldOverlay(std::bind_front(&PhysicsWorld::DrawOutlines, &physics));
    input.SetScreenSize(glm::vec2(renderer.Size()));
    engine.Emplace<InputScreen>(input, renderer);
    Ui& ui = engine.Emplace<Ui>();
    engine.Emplace<UiTouchBridge>(input, ui);
    engine.Emplace<Tweens>();
    engine.Emplace<AdService, LocalAdService>();
    engine.Emplace<LinkOpener>(options.headless || options.scripted ? LinkOpening::StartsNothing : LinkOpening::StartsPrograms);
    if (!options.headless) _audioOpen = mixer.Open();
    if (!_audioOpen) engine.Emplace<SilentAudio>(mixer);
    _loop = std::make_unique<GameLoop>(engine, options.headless ? std::optional<float>(options.headlessFrameTime) : std::nullopt);
}

Runtime::~Runtime() {
    // The scene goes first, while the services its components speak to still exist; the engine
    // then takes the services down, the last made first.
    for (const auto& root : _engine->Roots()) root->Destroy();
    _engine->FlushDestroyed();
    Mixer& mixer = _engine->Get<Mixer>();
    if (_audioOpen) mixer.Close();
    mixer.StopAll();
    _loop.reset();
    _engine.reset();
}

InputSystem& Runtime::Input() { return _engine->Get<InputSystem>(); }
PhysicsWorld& Runtime::Physics() { return _engine->Get<PhysicsWorld>(); }
Renderer& Runtime::Render() { return _engine->Get<Renderer>(); }
Ui& Runtime::Interface() { return _engine->Get<Ui>(); }
Tweens& Runtime::Tweening() { return _engine->Get<Tweens>(); }

}  // namespace ka
