#pragma once
#include "engine/runtime/Runtime.h"
#include "game/GameTypes.h"

namespace app {

// What the runtime is told of this game, the same in a terminal and in a browser page: its
// component types, its name (the platform keeps the player's data in a folder under it) and
// its window's title.
inline ka::RuntimeOptions GameOptions() {
    ka::RuntimeOptions options;
    options.gameTypes = game::RegisterGameTypes;
    options.appName = "Knockabout";
    options.windowTitle = "Knockabout";
    return options;
}

}  // namespace app
