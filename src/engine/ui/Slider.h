#pragma once
#include <vector>

#include "engine/core/reflection/EnumNames.h"
#include "engine/core/scene/Signal.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiListener.h"

namespace ka {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
    static constexpr std::array<std::pair<SliderDirection, const char*>, 4> Values{
        {{SliderDirection::LeftToRight, "LeftToRight"},
         {SliderDirection::RightToLeft, "RightToLeft"},
         {SliderDirection::BottomToTop, "BottomToTop"},
         {SliderDirection::TopToBottom, "TopToBottom"}}};
};

// A value between MinValue and MaxValue, shown by stretching the fill rectangle and placing the
// handle (both by their anchors inside their parents), set by pressing or dragging along the
// handle's parent rectangle (the fill's parent, or the slider's own, without a handle).
class Slider : public Selectable {
public:
    static void Declare(Fields<Slider>& f);

    // Raised, after the data listeners (which get the float), only when the value changes.
    Signal<float> OnValueChanged;

    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    void SetRange(float minValue, float maxValue);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    bool TakesDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

protected:
    void Awake() override;

private:
    float Clean(float value) const;
    void Set(float value, bool notify);
    void ShowValue();
    void SetFromPointer(glm::vec2 screen);
    RectTransform* SlideArea() const;

    float _minValue = 0;
    float _maxValue = 1;
    float _value = 0;
    bool _wholeNumbers = false;
    SliderDirection _direction = SliderDirection::LeftToRight;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    std::vector<UiListener> _onValueChanged;
};

}  // namespace ka
