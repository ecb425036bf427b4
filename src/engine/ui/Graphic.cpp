/*
 * Holds what drawn elements share: the final colour and the corners on screen. Both are computed
 * on each call, with nothing cached.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace ka {

void Graphic::Declare(Fields<Graphic>& f) {
    f.Field("Color", &Graphic::_color).Field("RaycastTarget", &Graphic::RaycastTarget);
}

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::DrawColor(const UiDrawState& state) const {
    // The group alpha scales only a: 0.8 * 0.5 * 0.5 = 0.2.
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a * state.alpha};
}

std::array<glm::vec2, 4> Graphic::ScreenQuad(const UiRect& local) const {
    const Transform& t = GetTransform();
    const Canvas* canvas = GetRectTransform() ? GetRectTransform()->GetCanvas() : nullptr;
    const glm::vec2 lo = local.min, hi = local.Max();
    const glm::vec2 points[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    std::array<glm::vec2, 4> out;
    // Each corner is transformed by itself, so a rotated rectangle keeps its shape. With no
    // canvas, world x and y are used as they are.
    for (size_t i = 0; i < 4; ++i) {
        const glm::vec3 world = t.TransformPoint({points[i], 0});
        out[i] = canvas ? canvas->WorldToScreen(world) : glm::vec2(world);
    }
    return out;
}

}  // namespace ka
