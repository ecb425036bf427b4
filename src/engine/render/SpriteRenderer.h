#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/reflection/EnumNames.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Rect.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"
#include "engine/render/TiledPicture.h"

namespace ka {

// Tiled repeats the sprite over Size (world units) instead of stretching it: ground strips.
enum class DrawMode { Simple, Tiled };

template <>
struct EnumNames<DrawMode> {
    static constexpr std::array<std::pair<DrawMode, const char*>, 2> Values{
        {{DrawMode::Simple, "Simple"}, {DrawMode::Tiled, "Tiled"}}};
};

// Draws a sprite at its object's transform (rotation, scale, a negative scale mirrors). In data,
// "Sprite": "crate" is sprites/crate.png; Rect (pixels), Pivot and PixelsPerUnit cut it.
class SpriteRenderer : public Renderable {
public:
    std::string Sprite;
    Rect PixelRect{};  // empty: the whole picture
    glm::vec2 Pivot{0.5f, 0.5f};
    float PixelsPerUnit = ka::Sprite::DefaultPixelsPerUnit;
    ka::Color Color = ka::Color::White();
    bool FlipX = false;
    bool FlipY = false;
    ka::BlendMode BlendMode = ka::BlendMode::Alpha;
    ka::DrawMode DrawMode = ka::DrawMode::Simple;
    glm::vec2 Size{1, 1};  // world units, for Tiled

    static void Declare(Fields<SpriteRenderer>& f);

    // The sprite drawn; loaded from the Sprite name when that changes.
    std::shared_ptr<const ka::Sprite> GetSprite();
    void SetSprite(std::shared_ptr<const ka::Sprite> sprite);

    Rect LocalBounds();
    Rect WorldBounds();  // axis-aligned around the transformed local bounds

    void Draw(Renderer& renderer, const Camera& camera) override;

private:
    Rect BoundsUnder(const glm::mat4& toWorld);

    std::shared_ptr<const ka::Sprite> _sprite;
    std::string _loadedName;
    TiledPicture _tiled;
};

}  // namespace ka
