/*
 * Starts the game from a terminal and turns how it went into an exit code: 0 for a finished run, 1
 * for one that failed or was stopped by a signal, 2 for a command line that cannot be read. The
 * arguments become runtime options, the runtime is built from them, a scene is loaded into it, and
 * then a scenario, a number of frames or the open-ended loop runs.
 */
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/CommandLine.h"
#include "app/GameOptions.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/Runtime.h"
#include "engine/automation/Scenario.h"
#include "engine/core/Log.h"
#include "engine/core/reflection/TypeInfo.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TypeCatalog.h"
#include "engine/loop/QuitSignals.h"
#include "game/GameTypes.h"

namespace {
// Names the folder for the player's data instead of the platform's: tests and tools keep their
// settings apart from the player's this way.
constexpr const char* DataFolderVariable = "KNOCKABOUT_DATA_DIR";
}  // namespace

int main(int argc, char** argv) {
    app::CommandLine cl;
    try {
        cl = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "knockabout: %s\n%s", e.what(), app::Usage());
        return 2;
    }
    if (cl.help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    // SIGTERM and SIGINT end the run at the next frame, through the same loop as the window's close.
    const ka::QuitSignals quitSignals;
    try {
        // The listing needs only a registry of its own, so no runtime is built for it.
        if (cl.listTypes) {
            ka::TypeRegistry types;
            ka::RegisterEngineTypes(types);
            game::RegisterGameTypes(types);
            std::fputs(ka::TypeCatalog(types).c_str(), stdout);
            return 0;
        }
        ka::RuntimeOptions options = app::GameOptions();
        options.headless = cl.headless;
        options.size = {cl.width, cl.height};
        if (cl.assets) options.assetOverlay = *cl.assets;
        // A variable that is set but empty counts as unset.
        if (const char* folder = std::getenv(DataFolderVariable); folder && *folder) options.dataFolder = folder;
        ka::Runtime runtime(options);
        std::optional<ka::Scenario> scenario;
        // Has to follow the runtime, whose steps the scenario is loaded against.
        if (cl.scenario) scenario = ka::Scenario::Load(*cl.scenario, runtime.Steps());

        const std::string scene = cl.scene.value_or(scenario ? "" : app::FirstScene);
        if (!scene.empty()) {
            const ka::Loaded<void> loaded = ka::LoadSceneNow(runtime.GetEngine(), scene);
            if (!loaded) {
                std::fprintf(stderr, "knockabout: the scene \"%s\" cannot be loaded: %s\n", scene.c_str(), loaded.Why().c_str());
                return 1;
            }
        }
        // A scenario wins over the frame count. Without one, a headless run turns the default of
        // -1 into 60 frames, while 0 is passed on as 0.
        if (scenario) scenario->Run(runtime);
        else if (cl.headless) runtime.Loop().RunFrames(cl.frames < 0 ? 60 : cl.frames);
        else runtime.Loop().Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "knockabout: %s\n", e.what());
        return 1;
    }
    // A signal ends the loop without an exception, so this check keeps a stopped run from exiting
    // with 0.
    if (ka::QuitSignals::Received()) {
        std::fputs("knockabout: stopped by a signal\n", stderr);
        return 1;
    }
    return 0;
}
