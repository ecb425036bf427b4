#pragma once
#include "engine/runtime/Runtime.h"
#include "engine/store/KeyValueStore.h"

// Benchmarks play as a returning player, as the game tests do: the first-run guide is behind them
// and draws nothing over the frames measured. The runtime's store is its own, in memory.
inline void AsReturningPlayer(ka::Runtime& runtime) { runtime.GetEngine().Get<ka::KeyValueStore>().SetInt("FIRSTTIME", 0); }
