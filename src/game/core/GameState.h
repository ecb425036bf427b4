#pragma once
#include <tuple>

#include "game/core/EventBus.h"

namespace game {

class AdsControllerUpd;
class AudioController;
class SceneChanger;
class Settings;

// What the game's rules share across a run: the event bus and the slots of the single instances.
// It is a service of the engine that runs the game, made on first use, so two engines in one
// process (side by side, or one after the other as a browser restart does) each have their own.
// Services outlive the scene, so a component going in OnDestroy still reaches it.
class GameState {
public:
    EventBus Events;

    // The one instance of T serving in this engine, or null; SingleInstance.h has the rule.
    template <class T> T*& Slot() { return std::get<T*>(_slots); }

private:
    std::tuple<Settings*, SceneChanger*, AdsControllerUpd*, AudioController*> _slots{};
};

}  // namespace game
