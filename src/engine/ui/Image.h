#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/reflection/EnumNames.h"
#include "engine/render/DrawnPicture.h"
#include "engine/ui/Graphic.h"

namespace ka {

class Sprite;

// Simple: the picture stretched over the rectangle. Sliced: corners and edges of Border sprite
// pixels kept at BorderScale canvas units per pixel, the middle stretched (panels, buttons).
// Filled: only FillAmount of it shown, swept clockwise from the top (Radial360) or from the
// left (Horizontal) or the bottom (Vertical).
enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Radial360, Horizontal, Vertical };

template <>
struct EnumNames<ImageType> {
    static constexpr std::array<std::pair<ImageType, const char*>, 3> Values{
        {{ImageType::Simple, "Simple"}, {ImageType::Sliced, "Sliced"}, {ImageType::Filled, "Filled"}}};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::array<std::pair<FillMethod, const char*>, 3> Values{
        {{FillMethod::Radial360, "Radial360"}, {FillMethod::Horizontal, "Horizontal"}, {FillMethod::Vertical, "Vertical"}}};
};

// A sprite (by name: "ui/button" is sprites/ui/button.png) tinted by the colour; a plain
// coloured rectangle without one.
class Image : public Graphic {
public:
    static void Declare(Fields<Image>& f);

    ImageType Type = ImageType::Simple;
    float Border = 0;
    float BorderScale = 1;
    FillMethod Fill = FillMethod::Radial360;
    bool PreserveAspect = false;

    const std::string& SpriteName() const { return _spriteName; }
    void SetSprite(std::string name);
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    const Sprite* GetSprite() const;
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    void Draw(Renderer& renderer, const UiDrawState& state) const override;

private:
    void DrawSliced(Renderer& renderer, const Sprite& sprite, const UiRect& r, Color color) const;
    // The nine slices onto the screen, moved down and left by `shift` pixels.
    void DrawSlices(Renderer& renderer, const Sprite& sprite, const UiRect& r, Color color, glm::vec2 shift) const;
    void DrawFilled(Renderer& renderer, const Sprite* sprite, const UiRect& r, Color color) const;

    std::string _spriteName;
    float _fillAmount = 1;
    mutable std::shared_ptr<const Sprite> _sprite;
    mutable std::string _loadedName;
    // A sliced image's slices as last drawn, and what they were drawn from: the sprite, the
    // corners on the screen from the picture's lower-left pixel (the size and the canvas scale
    // show in them) and the border.
    struct SlicedKey {
        std::shared_ptr<const Sprite> sprite;
        std::array<glm::vec2, 4> corners{};
        float border = 0, borderScale = 0;
        bool operator==(const SlicedKey&) const = default;
    };
    mutable SlicedKey _slicedKey;
    mutable DrawnPicture _sliced;
};

}  // namespace ka
