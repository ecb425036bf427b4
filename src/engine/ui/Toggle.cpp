/*
 * Flips a boolean on a click, mirrors it into the checkmark's enabled flag, and tells the
 * listeners once both are up to date.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/reflection/Register.h"
#include "engine/ui/Graphic.h"

namespace ka {

void Toggle::Declare(Fields<Toggle>& f) {
    f.Field("IsOn", &Toggle::_isOn)
        .Field("Checkmark", &Toggle::_checkmark)
        .Field("OnValueChanged", &Toggle::_onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowCheckmark();
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    ShowCheckmark();
}

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    SetIsOnWithoutNotify(on);
    // A data listener may destroy this toggle, and the signal is one of its members, so it is
    // raised only while the reference still holds.
    Ref<Toggle> self(this);
    InvokeListeners(_onValueChanged, on);
    if (self) OnValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::ShowCheckmark() {
    if (Graphic* mark = _checkmark.Get()) mark->SetEnabled(_isOn);
}

}  // namespace ka
