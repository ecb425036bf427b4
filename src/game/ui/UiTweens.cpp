/*
 * Builds the interface's slide and fade tweens, first stopping those already running on the same
 * target so that two never write to it at once.
 */
#include "game/ui/UiTweens.h"

#include "engine/tween/Tweens.h"

namespace game {
namespace {
ka::Tween Slide(ka::RectTransform& rect, int axis, float to) {
    // Stops tweens on both axes: a SlideY started during a SlideX of the same rectangle leaves x
    // where it was.
    ka::Tweens::KillAll(rect);
    ka::Tween tween = ka::Tweens::To(
        rect, [&rect, axis] { return rect.AnchoredPosition()[axis]; },
        [&rect, axis](float v) {
            // The position is read afresh at each step so that the other axis keeps its current
            // value.
            glm::vec2 p = rect.AnchoredPosition();
            p[axis] = v;
            rect.SetAnchoredPosition(p);
        },
        to, UiTweens::SlideDuration);
    tween.SetEase(ka::Ease::Linear).SetUnscaled();
    return tween;
}
}  // namespace

ka::Tween UiTweens::SlideX(ka::RectTransform& rect, float x) { return Slide(rect, 0, x); }
ka::Tween UiTweens::SlideY(ka::RectTransform& rect, float y) { return Slide(rect, 1, y); }

ka::Tween UiTweens::Colour(ka::Graphic& graphic, ka::Color to, float duration) {
    ka::Tweens::KillAll(graphic);
    ka::Tween tween = ka::Tweens::ToColor(
        graphic, [&graphic] { return graphic.GetColor(); }, [&graphic](ka::Color c) { graphic.SetColor(c); }, to, duration);
    tween.SetEase(ka::Ease::Linear).SetUnscaled();
    return tween;
}

}  // namespace game
