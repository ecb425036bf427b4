/*
 * Keeps a graphic's tint in step with two flags, interactable and pressed. The methods that change
 * a flag call UpdateTint afterwards, which picks the colour afresh from both, so a new way to
 * change either must do the same.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace ka {

void Selectable::Declare(Fields<Selectable>& f) {
    f.Field("Interactable", &Selectable::_interactable)
        .Field("TargetGraphic", &Selectable::_targetGraphic)
        .Field("NormalColor", &Selectable::NormalColor)
        .Field("PressedColor", &Selectable::PressedColor)
        .Field("DisabledColor", &Selectable::DisabledColor);
}

void Selectable::Awake() { UpdateTint(); }

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    // Drops a press under way, so that enabling the widget again doesn't bring back the pressed
    // colour.
    if (!interactable) _pressed = false;
    UpdateTint();
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::InteractableAt(Object()); }

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = _targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    _pressed = true;
    UpdateTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    _pressed = false;
    UpdateTint();
}

void Selectable::UpdateTint() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    // Disabled wins over pressed, and pressed over normal.
    g->SetTint(!_interactable ? DisabledColor : _pressed ? PressedColor : NormalColor);
}

}  // namespace ka
