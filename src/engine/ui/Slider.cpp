/*
 * Holds a number within a range and shows it by moving the anchors of a fill and a handle. Values
 * from code and from the pointer meet in Set, which cleans them, stores them, updates the display
 * and then tells the listeners. The pointer path runs the display's mapping backwards, from a
 * screen point to a share of the slide area to a value, so the two must agree on axis and
 * direction.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Finite.h"
#include "engine/core/reflection/Register.h"
#include "engine/ui/RectTransform.h"

namespace ka {

void Slider::Declare(Fields<Slider>& f) {
    f.Field("MinValue", &Slider::_minValue)
        .Field("MaxValue", &Slider::_maxValue)
        .Field("Value", &Slider::_value)
        .Field("WholeNumbers", &Slider::_wholeNumbers)
        .Field("Direction", &Slider::_direction)
        .Field("FillRect", &Slider::_fillRect)
        .Field("HandleRect", &Slider::_handleRect)
        .Field("OnValueChanged", &Slider::_onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

void Slider::Awake() {
    Selectable::Awake();
    // Brings the stored value into range without telling listeners. Set returns early when nothing
    // changes, so the display is refreshed separately below.
    Set(_value, false);
    ShowValue();
}

float Slider::Clean(float value) const {
    // A value that is no number (from code, or a finger's NaN) leaves the slider where it is.
    value = ClampFinite(value, _minValue, _maxValue, _value);
    return _wholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    const float cleaned = Clean(value);
    // An unchanged value ends here, which also stops a listener that sets the same value again
    // from looping.
    if (cleaned == _value) return;
    _value = cleaned;
    ShowValue();
    if (!notify) return;
    // A listener may destroy this slider, so its own event is touched only if the reference still
    // holds.
    Ref<Slider> self(this);
    InvokeListeners(_onValueChanged, _value);
    if (self) OnValueChanged.Invoke(_value);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetRange(float minValue, float maxValue) {
    _minValue = minValue;
    _maxValue = maxValue;
    Set(_value, true);
    // The same value can sit elsewhere in a new range: 5 is halfway in 0..10 but a quarter of the
    // way in 0..20. Set alone would not redraw it.
    ShowValue();
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
}

float Slider::NormalizedValue() const {
    if (_maxValue == _minValue) return 0;
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(_minValue + (_maxValue - _minValue) * t); }

void Slider::ShowValue() {
    const float t = NormalizedValue();
    const bool vertical = _direction == SliderDirection::BottomToTop || _direction == SliderDirection::TopToBottom;
    const bool reversed = _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* fill = _fillRect.Get()) {
        // The fill spans from its starting edge to the value: at 0.3 it covers 0 to 0.3, or 0.7 to
        // 1 when reversed.
        glm::vec2 lo(0, 0), hi(1, 1);
        if (reversed) lo[axis] = 1 - t;
        else hi[axis] = t;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        glm::vec2 lo(0, 0), hi(1, 1);
        // Both anchors meet at the value, so along this axis the handle's size comes from its
        // SizeDelta alone.
        lo[axis] = hi[axis] = reversed ? 1 - t : t;
        handle->SetAnchors(lo, hi);
    }
}

// Anchors are fractions of the parent rectangle, so measuring the pointer in that same parent puts
// the handle's anchors under the finger.
RectTransform* Slider::SlideArea() const {
    if (RectTransform* handle = _handleRect.Get())
        if (RectTransform* area = handle->ParentRect()) return area;
    if (RectTransform* fill = _fillRect.Get())
        if (RectTransform* area = fill->ParentRect()) return area;
    return GetComponent<RectTransform>();
}

void Slider::SetFromPointer(glm::vec2 screen) {
    RectTransform* area = SlideArea();
    glm::vec2 local;
    if (!area || !area->ScreenToLocal(screen, local)) return;
    const UiRect r = area->Rect();
    const bool vertical = _direction == SliderDirection::BottomToTop || _direction == SliderDirection::TopToBottom;
    const bool reversed = _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (r.size[axis] <= 0) return;
    // With a low edge of -50 and a size of 200, local 0 gives 0.25, or 0.75 when reversed. Points
    // beyond the ends count as the ends.
    float t = std::clamp((local[axis] - r.min[axis]) / r.size[axis], 0.0f, 1.0f);
    if (reversed) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    // The base call comes first, so the pressed tint is on before value listeners run.
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    // Asked at each drag event, since the slider may be made non-interactable while the finger is
    // still down.
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace ka
