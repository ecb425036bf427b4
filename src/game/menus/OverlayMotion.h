#pragma once
#include <functional>

#include "engine/core/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

// The moves of the overlays over the play screen (pause menu, settings page, video guide): a panel
// comes down to the middle, leaves downwards and waits out of sight above; a layer fades. All of
// them take a quarter second of real time, so a paused or slowed game does not hold them up.
class OverlayMotion {
public:
    static constexpr float Duration = 0.25f;
    static constexpr float ShownY = 0;
    static constexpr float HiddenY = 1200;  // out of sight above
    static constexpr float LeftY = -1200;   // where a leaving panel goes, below

    // A new move of the same panel replaces the one under way, with its completion.
    static void Enter(ka::RectTransform* panel);
    // When the panel is out of sight it is put back above and `done` runs (if given).
    static void Leave(ka::RectTransform* panel, std::function<void()> done = {});
    static void Fade(ka::Graphic* graphic, ka::Color to);
    // Fades to `to`; once there, `then` runs (the guide's picture goes out and back in).
    static void Fade(ka::Graphic* graphic, ka::Color to, std::function<void()> then);
};

}  // namespace game
