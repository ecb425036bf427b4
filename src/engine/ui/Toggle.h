#pragma once
#include <vector>

#include "engine/core/scene/Signal.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiListener.h"

namespace ka {

// On or off, flipped by a click; the checkmark graphic shows only while on.
class Toggle : public Selectable {
public:
    static void Declare(Fields<Toggle>& f);

    // Raised, after the data listeners (which get the bool), only when the state changes.
    Signal<bool> OnValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEvent&) override;

protected:
    void Awake() override;

private:
    void ShowCheckmark();

    bool _isOn = false;
    Ref<Graphic> _checkmark;
    std::vector<UiListener> _onValueChanged;
};

}  // namespace ka
