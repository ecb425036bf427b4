#pragma once
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Slides of the play screen's rectangles: one axis of the anchored position, linear, on real
// time so that a paused or slowed simulation does not slow the interface. A new slide of the
// same rectangle replaces the one under way.
class UiTweens {
public:
    static constexpr float SlideDuration = 0.25f;

    static ka::Tween SlideX(ka::RectTransform& rect, float x);
    static ka::Tween SlideY(ka::RectTransform& rect, float y);
};

}  // namespace game
