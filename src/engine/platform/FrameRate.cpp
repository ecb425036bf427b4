/*
 * Reads the current mode of SDL display 0 on each call, so a changed rate shows next time.
 */
#include "engine/platform/FrameRate.h"

#include <SDL.h>

namespace ka {

int TargetFrameRate() {
    constexpr int Fallback = 60;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return Fallback;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) != 0 || mode.refresh_rate <= 0) return Fallback;
    return mode.refresh_rate;
}

}  // namespace ka
