#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace ka {

// A sprite repeated over a size, made once into a picture of its own: a strip of ground is then
// one copy a frame instead of one quad per tile, and every texel of it lands whole. Made again
// only when the sprite or the size changes.
class TiledPicture {
public:
    static constexpr int Largest = 4096;  // texels a side; larger strips are drawn tile by tile

    // The picture for the sprite over `size` world units, whole tiles from the lower-left and the
    // last row and column cut short; null when it would be larger than Largest.
    const Texture* For(const std::shared_ptr<const Sprite>& sprite, glm::vec2 size);

private:
    std::shared_ptr<const Sprite> _sprite;
    glm::vec2 _size{0};
    std::unique_ptr<Texture> _picture;
};

}  // namespace ka
