#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"

namespace ka {

struct RuntimeOptions {
    bool headless = false;
    std::optional<std::filesystem::path> assetOverlay;  // searched before the shipped assets
    float headlessFrameTime = 1.0f / 60.0f;
    uint64_t seed = 20261223;
};

// The whole engine wired together: the core, the data layer and every platform module, in the
// order the frame needs them. The app, the automation and the tests that need the full engine
// make one of these.
class Runtime {
public:
    explicit Runtime(const RuntimeOptions& options);
    ~Runtime();

    Engine& GetEngine() { return *_engine; }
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
};

}  // namespace ka
