#pragma once
#include "engine/core/SceneObject.h"

namespace game {

// The rule of the game's single instances (settings, sounds, scene changes, ad pacing): the first
// live one serves the whole run and survives scene loads; a copy that a later scene brings removes
// its object.
// Returns whether `self` is the one that serves.
template <class T>
bool TakeSingleInstance(T& self, T*& instance) {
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
void ReleaseSingleInstance(const T& self, T*& instance) {
    if (instance == &self) instance = nullptr;
}

}  // namespace game
