/*
 * Slides overlay panels vertically and fades graphics, giving both the same easing. A null panel
 * or graphic is ignored, and its callback does not run.
 */
#include "game/menus/OverlayMotion.h"

#include "engine/tween/Tween.h"
#include "game/ui/UiTweens.h"

namespace game {
namespace {
// The play screen's own slides are linear; the overlays ease out, as the tweens do by default.
constexpr ka::Ease overlayEase = ka::Ease::OutQuad;
// The slides take their length from UiTweens while the fades pass Duration, so this keeps a panel
// and its layer finishing together.
static_assert(OverlayMotion::Duration == UiTweens::SlideDuration);
}  // namespace

void OverlayMotion::Enter(ka::RectTransform* panel) {
    if (panel) UiTweens::SlideY(*panel, ShownY).SetEase(overlayEase);
}

void OverlayMotion::Leave(ka::RectTransform* panel, std::function<void()> done) {
    if (!panel) return;
    ka::Ref<ka::RectTransform> rect = panel;
    // A shown panel goes from 0 to -1200 and then jumps to 1200, so its next Enter comes down from
    // above. The jump precedes `done`, which may therefore deactivate the panel's object.
    UiTweens::SlideY(*panel, LeftY).SetEase(overlayEase).OnComplete([rect, done = std::move(done)] {
        if (rect) rect->SetAnchoredPosition({rect->AnchoredPosition().x, HiddenY});
        if (done) done();
    });
}

void OverlayMotion::Fade(ka::Graphic* graphic, ka::Color to) { Fade(graphic, to, {}); }

void OverlayMotion::Fade(ka::Graphic* graphic, ka::Color to, std::function<void()> then) {
    if (!graphic) return;
    ka::Tween tween = UiTweens::Colour(*graphic, to, Duration);
    tween.SetEase(overlayEase);
    if (then) tween.OnComplete(std::move(then));
}

}  // namespace game
