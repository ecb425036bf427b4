/*
 * Awake hooks one listener onto the referenced button, and each click then runs the list from
 * data; without a button nothing is hooked.
 */
#include "game/ui/ButtonListeners.h"

#include "engine/core/reflection/Register.h"

namespace game {

void ButtonListeners::Declare(ka::Fields<ButtonListeners>& f) {
    f.Field("_button", &ButtonListeners::_button).Field("OnClick", &ButtonListeners::_onClick);
}

void ButtonListeners::Awake() {
    if (_button) _button->OnClick.Add(this, [this] { ka::InvokeListeners(_onClick); });
}

}  // namespace game
