/*
 * Registers a label's fields by name and draws its text at the object's shown position, sized in
 * pixels through the camera.
 */
#include "engine/render/TextLabel.h"

#include "engine/core/reflection/Register.h"
#include "engine/core/scene/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace ka {

void TextLabel::Declare(Fields<TextLabel>& f) {
    f.Field("Text", &TextLabel::Text)
        .Field("Size", &TextLabel::Size)
        .Field("Color", &TextLabel::Color)
        .Field("Alignment", &TextLabel::Alignment);
}

void TextLabel::Draw(Renderer& renderer, const Camera& camera) {
    const float pixels = Size * camera.PixelsPerUnit() * GetTransform().LossyScale().y;
    // A Size of 0.5 at 64 pixels per unit and scale 1 gives 32 pixels; heights under 2, including
    // zero and negative ones, draw nothing.
    if (pixels < 2) return;
    renderer.DrawText(Text, camera.WorldToScreenPoint(glm::vec3(GetTransform().DrawnLocalToWorld()[3])), pixels, Color, Alignment);
}

}  // namespace ka
