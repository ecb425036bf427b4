#pragma once

namespace ka {

// Reads the layer names from physics.json in the asset roots ({"layers": ["Default", ...]}).
// Throws LoadError when the file is there but wrong; keeps the defaults when it is missing.
void LoadProjectLayers();

}  // namespace ka
