#pragma once
#include "engine/core/Color.h"
#include "engine/core/scene/Lifetime.h"
#include "engine/ui/PointerHandler.h"

namespace ka {

class Graphic;

// A widget the player presses: interactable or not, and tinting its graphic to say so.
class Selectable : public PointerHandler {
public:
    static void Declare(Fields<Selectable>& f);

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Interactable itself and under every canvas group above it.
    bool IsInteractable() const;

    Color NormalColor{1, 1, 1, 1};
    Color PressedColor{0.78f, 0.78f, 0.78f, 1};
    Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool TakesPress() const override { return true; }
    bool CanPress() const override { return IsActiveAndEnabled() && IsInteractable(); }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

    Graphic* TargetGraphic() const;

protected:
    void Awake() override;
    void UpdateTint();

private:
    bool _interactable = true;
    bool _pressed = false;
    Ref<Graphic> _targetGraphic;  // this object's graphic when not set
};

}  // namespace ka
