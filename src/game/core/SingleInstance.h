#pragma once
#include "engine/core/Engine.h"
#include "engine/core/scene/SceneObject.h"
#include "game/core/GameState.h"

namespace game {

// The rule of the game's single instances (settings, sounds, scene changes, ad pacing): the first
// live one in an engine serves that engine's whole run and survives scene loads; a copy that a
// later scene brings removes its object. Each engine keeps its own slot (GameState).

// The slot of T in this engine: the one serving, or null.
template <class T>
T*& SingleInstance(ka::Engine& engine) {
    return engine.Ensure<GameState>().template Slot<T>();
}

// Returns whether `self` is the one that serves.
template <class T>
bool TakeSingleInstance(T& self) {
    T*& instance = SingleInstance<T>(self.Context());
    if (instance && instance != &self && instance->IsAlive()) {
        self.Object().Destroy();
        return false;
    }
    instance = &self;
    self.Object().DontDestroyOnLoad();
    return true;
}

// Called as the component goes: only the serving one clears the slot.
template <class T>
void ReleaseSingleInstance(const T& self) {
    T*& instance = SingleInstance<T>(self.Context());
    if (instance == &self) instance = nullptr;
}

}  // namespace game
