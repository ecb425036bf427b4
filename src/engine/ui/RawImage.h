#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/ui/Graphic.h"

namespace ka {

class Texture;

// A texture given by code (a video frame, a painted picture) over the rectangle; UvPosition and
// UvSize pick the part of it shown, 0..1 from its lower-left corner.
class RawImage : public Graphic {
public:
    static void Declare(Fields<RawImage>& f);

    glm::vec2 UvPosition{0, 0};
    glm::vec2 UvSize{1, 1};

    const Texture* GetTexture() const { return _texture.get(); }
    void SetTexture(std::shared_ptr<const Texture> texture) { _texture = std::move(texture); }

    void Draw(Renderer& renderer, const UiDrawState& state) const override;

private:
    std::shared_ptr<const Texture> _texture;
};

}  // namespace ka
