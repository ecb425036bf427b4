#pragma once
// Our colours and blend modes as SDL's renderer takes them; every drawing path converts the same
// way, so a tint is the same bytes whether it goes by triangles, a copy or a laid-on picture.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Color.h"
#include "engine/render/BlendMode.h"

namespace ka {

inline SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

inline SDL_BlendMode ToSdl(BlendMode blend) { return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

}  // namespace ka
