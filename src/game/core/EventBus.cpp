/*
 * Finds an engine's bus inside its GameState, the service that owns it.
 */
#include "game/core/EventBus.h"

#include "engine/core/Engine.h"
#include "game/core/GameState.h"

namespace game {

EventBus& EventBus::Of(ka::Engine& engine) { return engine.Ensure<GameState>().Events; }

}  // namespace game
