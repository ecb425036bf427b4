#pragma once

namespace ka {

// The frame rate to aim for: the refresh rate of the main display, or 60 when there is no
// display to ask (headless runs) or it does not say.
int TargetFrameRate();

}  // namespace ka
