#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/automation/StepTable.h"
#include "engine/core/Engine.h"
#include "engine/loop/GameLoop.h"

namespace ka {

class TypeRegistry;

struct RuntimeOptions {
    bool headless = false;
    // A script plays this game, not a player: like a headless run, it starts no programs (a
    // scripted tap on "Rate" must not bring up a browser).
    bool scripted = false;
    std::optional<std::filesystem::path> assetOverlay{};  // searched before the shipped assets
    float headlessFrameTime = 1.0f / 60.0f;
    // The window's first size; headless, the size of the screen the frames are drawn at.
    glm::ivec2 size{1280, 720};
    uint64_t seed = 20261223;
    // The game's component types (the engine's are always there); a clash stops the start.
    std::function<void(TypeRegistry&)> gameTypes;
    // Who the game is, which the engine does not know: the platform keeps the player's data in
    // a folder under the game's name, unless a data folder is given. With neither, the player's
    // store lives in memory only.
    std::string appName{};
    std::optional<std::filesystem::path> dataFolder{};
    std::string windowTitle{};
};

class InputSystem;
class PhysicsWorld;
class Renderer;
class Ui;
class Tweens;

// The composition root: one engine with its asset roots and its component types, every platform
// module as an engine service, the scenario steps, and the game loop that runs it. The app, the
// automation and the tests that need the whole engine make one of these; two of them, one after
// the other or side by side, share nothing.
class Runtime {
public:
    explicit Runtime(const RuntimeOptions& options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Engine& GetEngine() { return *_engine; }
    GameLoop& Loop() { return *_loop; }
    InputSystem& Input();
    PhysicsWorld& Physics();
    Renderer& Render();
    Ui& Interface();
    Tweens& Tweening();
    const RuntimeOptions& Options() const { return _options; }
    // The steps its scenarios may name; a tool or a test may add its own.
    StepTable& Steps() { return _steps; }
    const StepTable& Steps() const { return _steps; }

private:
    RuntimeOptions _options;
    StepTable _steps;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<GameLoop> _loop;
    bool _audioOpen = false;
};

}  // namespace ka
