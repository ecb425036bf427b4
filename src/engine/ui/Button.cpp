/*
 * Gives a finger's click and a call from code the same path.
 */
#include "engine/ui/Button.h"

#include "engine/core/reflection/Register.h"

namespace ka {

void Button::Declare(Fields<Button>& f) { f.Field("OnClick", &Button::_onClick).Method("Click", &Button::Click); }

void Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // A data listener may destroy this button, so OnClick is touched only if it still exists.
    Ref<Button> self(this);
    InvokeListeners(_onClick);
    if (self) OnClick.Invoke();
}

}  // namespace ka
