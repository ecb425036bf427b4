#pragma once
#include <string>

#include "engine/core/reflection/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace ka {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

template <>
struct EnumNames<TextAlignment> {
    static constexpr std::array<std::pair<TextAlignment, const char*>, 9> Values{
        {{TextAlignment::UpperLeft, "UpperLeft"}, {TextAlignment::UpperCenter, "UpperCenter"},
         {TextAlignment::UpperRight, "UpperRight"}, {TextAlignment::MiddleLeft, "MiddleLeft"},
         {TextAlignment::MiddleCenter, "MiddleCenter"}, {TextAlignment::MiddleRight, "MiddleRight"},
         {TextAlignment::LowerLeft, "LowerLeft"}, {TextAlignment::LowerCenter, "LowerCenter"},
         {TextAlignment::LowerRight, "LowerRight"}}};
};

// A label in its rectangle: FontSize in canvas units, placed by the alignment, broken into lines
// at the rectangle's width when Wrap is on. Drawn upright: the object's rotation moves the text's
// anchor point but does not turn the letters.
class Text : public Graphic {
public:
    static void Declare(Fields<Text>& f);

    float FontSize = 24;
    TextAlignment Alignment = TextAlignment::MiddleCenter;
    bool Wrap = true;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    // The point of the rectangle (0..1 each way) the text box is aligned to.
    glm::vec2 AlignmentPoint() const;
    void Draw(Renderer& renderer, const UiDrawState& state) const override;

private:
    std::string _text;
};

}  // namespace ka
