/*
 * Draws a texture, or a chosen part of it, over the widget's rectangle, and a plain coloured quad
 * while no texture is set.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/reflection/Register.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace ka {

void RawImage::Declare(Fields<RawImage>& f) {
    f.Field("UvPosition", &RawImage::UvPosition).Field("UvSize", &RawImage::UvSize);
}

void RawImage::Draw(Renderer& renderer, const UiDrawState& state) const {
    const auto quad = ScreenQuad(GetRectTransform()->Rect());
    if (!_texture) return renderer.FillQuad(quad, DrawColor(state));
    const glm::vec2 size(_texture->Width(), _texture->Height());
    // DrawQuad takes texture pixels, so the fractions are scaled: position 0.5 on a 256 wide
    // texture starts at pixel 128.
    const glm::vec2 from = UvPosition * size, extent = UvSize * size;
    renderer.DrawQuad(*_texture, quad, {from.x, from.y, extent.x, extent.y}, DrawColor(state));
}

}  // namespace ka
