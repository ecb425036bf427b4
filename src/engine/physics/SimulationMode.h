#pragma once

namespace ka {

// Engine-stepped runs the world on the core's fixed step; script-stepped leaves it standing still
// (the pause): nothing steps it, but transforms moved by hand still reach the bodies and queries
// still answer.
enum class SimulationMode { FixedUpdate, Script };

}  // namespace ka
