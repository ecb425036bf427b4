#pragma once
#include "engine/core/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Slides of the interface's rectangles (one axis of the anchored position) and fades of its
// graphics, linear, on real time so that a paused or slowed simulation does not slow the
// interface. A new slide of the same rectangle, or fade of the same graphic, replaces the one
// under way.
class UiTweens {
public:
    static constexpr float SlideDuration = 0.25f;

    static ka::Tween SlideX(ka::RectTransform& rect, float x);
    static ka::Tween SlideY(ka::RectTransform& rect, float y);
    static ka::Tween Colour(ka::Graphic& graphic, ka::Color to, float duration);
};

}  // namespace game
