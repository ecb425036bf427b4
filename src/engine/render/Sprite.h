#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string_view>

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace ka {

class AssetDatabase;

// A piece of a texture placed in the world: the pixel rectangle (from the picture's lower-left
// corner), the pivot inside it (0..1, (0.5, 0.5) is the centre) and how many pixels make one
// world unit.
class Sprite {
public:
    static constexpr float DefaultPixelsPerUnit = 32;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<const Texture> texture, Rect rect,
                                          glm::vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = DefaultPixelsPerUnit);
    // The whole picture, centred: "crate" is sprites/crate.png, "ui/button" sprites/ui/button.png.
    static std::shared_ptr<Sprite> Load(AssetDatabase& assets, std::string_view name);

    const std::shared_ptr<const Texture>& GetTexture() const { return _texture; }
    Rect PixelRect() const { return _rect; }
    glm::vec2 Pivot() const { return _pivot; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    // In world units around the pivot, before any transform.
    Rect LocalBounds() const;

private:
    std::shared_ptr<const Texture> _texture;
    Rect _rect;
    glm::vec2 _pivot{0.5f, 0.5f};
    float _pixelsPerUnit = DefaultPixelsPerUnit;
};

}  // namespace ka
