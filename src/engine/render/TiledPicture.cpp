/*
 * Bakes a repeated sprite into one texture and returns that same texture until the sprite or size
 * changes.
 */
#include "engine/render/TiledPicture.h"

#include <cmath>

namespace ka {

const Texture* TiledPicture::For(const std::shared_ptr<const Sprite>& sprite, glm::vec2 size) {
    // A null result is remembered too, so an oversized strip is not measured again on each call.
    if (sprite == _sprite && size == _size) return _picture.get();
    _sprite = sprite;
    _size = size;
    _picture.reset();
    if (!sprite || !sprite->GetTexture()) return nullptr;
    // The small slack keeps float noise from adding a texel: 96.0001 gives 96, not 97.
    const glm::ivec2 texels(glm::ceil(size * sprite->PixelsPerUnit() - 1e-3f));
    if (texels.x <= 0 || texels.y <= 0 || texels.x > Largest || texels.y > Largest) return nullptr;
    const Texture& source = *sprite->GetTexture();
    const Rect tile = sprite->PixelRect();
    const glm::ivec2 origin(std::lround(tile.x), std::lround(tile.y));
    const glm::ivec2 period(std::max(1L, std::lround(tile.width)), std::max(1L, std::lround(tile.height)));
    std::vector<Color> pixels(static_cast<size_t>(texels.x) * texels.y);
    // With a period of 32, x = 33 reads the tile's column 1.
    for (int y = 0; y < texels.y; ++y)
        for (int x = 0; x < texels.x; ++x)
            pixels[static_cast<size_t>(y) * texels.x + x] = source.GetPixel(origin.x + x % period.x, origin.y + y % period.y);
    _picture = std::make_unique<Texture>(texels.x, texels.y);
    _picture->SetPixels(pixels);
    _picture->Apply();
    return _picture.get();
}

}  // namespace ka
