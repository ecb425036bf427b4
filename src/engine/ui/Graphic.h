#pragma once
#include <array>
#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace ka {

class Renderer;
class RectTransform;

// What a drawn element gets from the canvas walk: the alpha of its canvas groups.
struct UiDrawState {
    float alpha = 1;
};

// Anything an interface draws in its rectangle: image, raw image, text. With RaycastTarget it is
// also what the raycaster finds under a point, by the same rectangle it is drawn in.
class Graphic : public Component {
public:
    static void Declare(Fields<Graphic>& f);

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    // Set by a button or slider to show pressed and disabled states, over the colour.
    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }
    bool RaycastTarget = true;

    RectTransform* GetRectTransform() const;
    Color DrawColor(const UiDrawState& state) const;
    virtual void Draw(Renderer& renderer, const UiDrawState& state) const = 0;

protected:
    // A part of the rectangle (in its local space) on the screen: lower-left, lower-right,
    // upper-right, upper-left, as the renderer takes quads.
    std::array<glm::vec2, 4> ScreenQuad(const UiRect& local) const;

private:
    Color _color;
    Color _tint;
};

}  // namespace ka
