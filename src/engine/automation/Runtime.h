#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"

namespace ka {

class TypeRegistry;

struct RuntimeOptions {
    bool headless = false;
    std::optional<std::filesystem::path> assetOverlay;  // searched before the shipped assets
    float headlessFrameTime = 1.0f / 60.0f;
    // The window's first size; headless, the size of the screen the frames are drawn at.
    glm::ivec2 size{1280, 720};
    uint64_t seed = 20261223;
    // The game's component types (the engine's are always there); a clash stops the start.
    std::function<void(TypeRegistry&)> gameTypes;
};

// The whole engine wired together: the core, the data layer and every platform module, in the
// order the frame needs them. The app, the automation and the tests that need the full engine
// make one of these.
class InputSystem;
class PhysicsWorld;
class Renderer;
class Ui;
class Tweens;

class Runtime {
public:
    explicit Runtime(const RuntimeOptions& options);
    ~Runtime();

    Engine& GetEngine() { return *_engine; }
    InputSystem& Input();
    PhysicsWorld& Physics();
    Renderer& Render();
    Ui& Interface();
    Tweens& Tweening();
    const RuntimeOptions& Options() const { return _options; }
    // One frame: a fixed length when headless, the real time since the last frame otherwise.
    void Frame();
    // Until the player quits (window mode).
    void Run();

private:
    struct Modules;
    RuntimeOptions _options;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<Modules> _modules;
    uint64_t _lastTicks = 0;
    std::vector<std::filesystem::path> _previousRoots;  // put back when the runtime goes
};

}  // namespace ka
