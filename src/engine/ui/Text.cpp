/*
 * Turns a label's alignment into a point of its rectangle and hands the string to the renderer at
 * that point, with font size and wrap width converted from canvas units to screen pixels.
 */
#include "engine/ui/Text.h"

#include "engine/core/reflection/Register.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace ka {

void Text::Declare(Fields<Text>& f) {
    f.Field("Text", &Text::_text)
        .Field("FontSize", &Text::FontSize)
        .Field("Alignment", &Text::Alignment)
        .Field("Wrap", &Text::Wrap);
}

glm::vec2 Text::AlignmentPoint() const {
    // Relies on the enum's order, three columns a row from the top down: MiddleRight is 5, so 5 %
    // 3 = 2 gives x 1.0 and 5 / 3 = 1 gives y 0.5.
    const int index = static_cast<int>(Alignment);
    return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

void Text::Draw(Renderer& renderer, const UiDrawState& state) const {
    if (_text.empty()) return;
    const UiRect r = GetRectTransform()->Rect();
    // The width is a divisor below, so it must not be zero.
    if (r.size.x <= 0 || r.size.y <= 0) return;
    const auto quad = ScreenQuad(r);
    // Screen pixels per canvas unit, along the rectangle's bottom edge.
    const float scale = glm::length(quad[1] - quad[0]) / r.size.x;
    const glm::vec2 at = AlignmentPoint();
    const glm::vec2 bottom = glm::mix(quad[0], quad[1], at.x);
    const glm::vec2 top = glm::mix(quad[3], quad[2], at.x);
    renderer.DrawText(_text, glm::mix(bottom, top, at.y), FontSize * scale, DrawColor(state), at,
                      Wrap ? r.size.x * scale : 0);
}

}  // namespace ka
