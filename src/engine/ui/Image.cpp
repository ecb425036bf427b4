/*
 * Draws a widget's sprite over its rectangle in one of three ways: stretched whole, cut into nine
 * slices, or shown in part by a fill amount. Draw settles the rectangle, the colour and the
 * sprite, then hands over to the method for the type. Sprites given by name load lazily inside the
 * const getter, so the sprite and its loaded name are mutable. A sliced image can also be kept as
 * a finished picture between frames and is redrawn only when its key, size or renderer no longer
 * fits.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Register.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace ka {

void Image::Declare(Fields<Image>& f) {
    f.Field("Sprite", &Image::_spriteName)
        .Field("Type", &Image::Type)
        .Field("Border", &Image::Border)
        .Field("BorderScale", &Image::BorderScale)
        .Field("FillMethod", &Image::Fill)
        .Field("FillAmount", &Image::_fillAmount)
        .Field("PreserveAspect", &Image::PreserveAspect);
}

void Image::SetSprite(std::string name) { _spriteName = std::move(name); }

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    _sprite = std::move(sprite);
    // A name left here would make GetSprite load over the sprite just given. Clearing the loaded
    // name too lets the same name load again if it is set later.
    _spriteName.clear();
    _loadedName.clear();
}

const Sprite* Image::GetSprite() const {
    // Sprites set by name load when first drawn, and again when the name changes.
    if (!_spriteName.empty() && _spriteName != _loadedName) {
        // Noted before the load, so a name is tried once and not again at each draw, whatever the
        // load returns.
        _loadedName = _spriteName;
        _sprite = Sprite::Load(Context().Assets(), _spriteName);
    }
    return _sprite.get();
}

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::Draw(Renderer& renderer, const UiDrawState& state) const {
    UiRect r = GetRectTransform()->Rect();
    const Color color = DrawColor(state);
    const Sprite* sprite = GetSprite();
    if (sprite && PreserveAspect && sprite->PixelRect().height > 0 && r.size.y > 0) {
        const float aspect = sprite->PixelRect().width / sprite->PixelRect().height;
        // Fits the sprite inside the rectangle and centres it. A 200x100 sprite has aspect 2: in
        // 300x100 (ratio 3) the height decides and it becomes 200x100, in 100x100 (ratio 1) the
        // width decides and it becomes 100x50.
        const glm::vec2 fitted = r.size.x / r.size.y > aspect ? glm::vec2(r.size.y * aspect, r.size.y)
                                                              : glm::vec2(r.size.x, r.size.x / aspect);
        r = {r.Center() - fitted * 0.5f, fitted};
    }
    // Filled comes before the null test because DrawFilled copes with a missing sprite itself; the
    // calls further down dereference it.
    if (Type == ImageType::Filled) return DrawFilled(renderer, sprite, r, color);
    if (!sprite) return renderer.FillQuad(ScreenQuad(r), color);
    if (Type == ImageType::Sliced && Border > 0) return DrawSliced(renderer, *sprite, r, color);
    renderer.DrawSprite(*sprite, ScreenQuad(r), color);
}

void Image::DrawSliced(Renderer& renderer, const Sprite& sprite, const UiRect& r, Color color) const {
    if (!renderer.KeepInterfacePictures) return DrawSlices(renderer, sprite, r, color, {0, 0});
    // Panels and buttons mostly stand still: their slices are drawn once into a picture over the
    // whole pixels they touch and moved by whole pixels only, so that each slice covers the very
    // pixels it covers drawn straight onto the screen. The tint goes on as the picture is laid
    // over the screen.
    const Quad screen = ScreenQuad(r);
    glm::vec2 lo = screen[0], hi = screen[0];
    for (const glm::vec2 corner : screen) {
        lo = glm::min(lo, corner);
        hi = glm::max(hi, corner);
    }
    const glm::vec2 lowest = glm::floor(lo);
    const glm::ivec2 size(glm::ceil(hi) - lowest);
    if (size.x > DrawnPicture::Largest || size.y > DrawnPicture::Largest) return DrawSlices(renderer, sprite, r, color, {0, 0});
    // The key shares ownership of the sprite, so a new sprite can't turn up at the old one's
    // address and pass for it.
    SlicedKey key{_sprite, {}, Border, BorderScale};
    // Corners are kept relative to the whole pixel below them: one at 10.25 gives 0.25, and still
    // does after moving to 13.25, so such a move reuses the picture.
    for (size_t i = 0; i < screen.size(); ++i) key.corners[i] = screen[i] - lowest;
    if (!(key == _slicedKey) || !_sliced.MadeBy(renderer) || _sliced.Size() != size) {
        // Emptied first, so that if DrawInto fails the old key can't vouch for a picture that was
        // not finished.
        _slicedKey = {};
        if (!renderer.DrawInto(_sliced, size, [&] { DrawSlices(renderer, sprite, r, Color::White(), lowest); }))
            return DrawSlices(renderer, sprite, r, color, {0, 0});
        _slicedKey = std::move(key);
    }
    renderer.DrawPicture(_sliced, glm::ivec2(lowest), color);
}

void Image::DrawSlices(Renderer& renderer, const Sprite& sprite, const UiRect& r, Color color, glm::vec2 shift) const {
    const Rect px = sprite.PixelRect();
    // At most half the sprite each way, or the left and right (or lower and upper) cuts would
    // cross.
    const float border = std::min({Border, px.width * 0.5f, px.height * 0.5f});
    // The border never takes more than half the rectangle, so small buttons keep their corners round.
    const glm::vec2 edge = glm::min(glm::vec2(border * BorderScale), r.size * 0.5f);
    // Four cut lines each way, on screen and in the sprite; cell i lies between lines i and i + 1.
    // With an edge of 20 a button 30 wide gets 15 on each side, which leaves a middle column of
    // width 0 that the loop skips.
    const float xs[4] = {r.min.x, r.min.x + edge.x, r.Max().x - edge.x, r.Max().x};
    const float ys[4] = {r.min.y, r.min.y + edge.y, r.Max().y - edge.y, r.Max().y};
    const float us[4] = {px.x, px.x + border, px.x + px.width - border, px.x + px.width};
    const float vs[4] = {px.y, px.y + border, px.y + px.height - border, px.y + px.height};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const UiRect cell{{xs[col], ys[row]}, {xs[col + 1] - xs[col], ys[row + 1] - ys[row]}};
            if (cell.size.x <= 0 || cell.size.y <= 0) continue;
            const Rect pixels{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
            Quad corners = ScreenQuad(cell);
            for (glm::vec2& corner : corners) corner -= shift;
            renderer.DrawQuad(*sprite.GetTexture(), corners, pixels, color);
        }
}

void Image::DrawFilled(Renderer& renderer, const Sprite* sprite, const UiRect& r, Color color) const {
    // Clamped again because the field is also registered directly in Declare, past the clamp in
    // SetFillAmount.
    const float fill = std::clamp(_fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    const Rect px = sprite ? sprite->PixelRect() : Rect{};
    if (Fill == FillMethod::Radial360) {
        if (sprite) renderer.DrawRadial(*sprite->GetTexture(), ScreenQuad(r), px, color, fill);
        return;
    }
    const int axis = Fill == FillMethod::Horizontal ? 0 : 1;
    UiRect part = r;
    // Rectangle and sprite pixels are cut by the same share, so the picture is uncovered and not
    // squeezed: at 0.25 a width of 100 shows 25 units holding the first quarter of the sprite. The
    // low corner stays put.
    part.size[axis] *= fill;
    Rect pixels = px;
    (axis == 0 ? pixels.width : pixels.height) *= fill;
    if (sprite) renderer.DrawQuad(*sprite->GetTexture(), ScreenQuad(part), pixels, color);
    else renderer.FillQuad(ScreenQuad(part), color);
}

}  // namespace ka
