#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Renderable.h"

namespace ka {

// Text standing in the world at its object's position; Size is the line height in world units.
// Alignment is the point of the text box at the position: (0.5, 0.5) centres it.
class TextLabel : public Renderable {
public:
    std::string Text;
    float Size = 0.5f;
    ka::Color Color = ka::Color::White();
    glm::vec2 Alignment{0.5f, 0.5f};

    static void Declare(Fields<TextLabel>& f);
    void Draw(Renderer& renderer, const Camera& camera) override;
};

}  // namespace ka
