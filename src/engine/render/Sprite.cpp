/*
 * Builds sprites as pixel rectangles of a shared texture and gives their extent in local units
 * around the pivot.
 */
#include "engine/render/Sprite.h"

#include <string>

namespace ka {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const Texture> texture, Rect rect, glm::vec2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    // A rectangle without area becomes the whole texture, read here before the pointer is moved
    // away.
    if (rect.width <= 0 || rect.height <= 0)
        rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprite->_texture = std::move(texture);
    sprite->_rect = rect;
    sprite->_pivot = pivot;
    // Keeps zero and negative scales out of the division in LocalBounds.
    sprite->_pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : DefaultPixelsPerUnit;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Load(AssetDatabase& assets, std::string_view name) {
    return Create(Texture::Load(assets, "sprites/" + std::string(name) + ".png"), {});
}

Rect Sprite::LocalBounds() const {
    const glm::vec2 size = _rect.Size() / _pixelsPerUnit;
    // The pivot lands on the origin: size (2, 1) with pivot (0.5, 0.5) gives {-1, -0.5, 2, 1}.
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

}  // namespace ka
