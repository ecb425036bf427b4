#pragma once
#include <vector>

#include "engine/core/scene/Signal.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiListener.h"

namespace ka {

// Clicks when a finger lifts over it after pressing it. The click calls the listeners set in
// data first, then those added at run time to OnClick (which the game may clear freely: the
// data ones stay).
class Button : public Selectable {
public:
    static void Declare(Fields<Button>& f);

    Signal<> OnClick;

    // What a click does, without a finger: the automation's button press.
    void Click();
    const std::vector<UiListener>& DataListeners() const { return _onClick; }

    void OnPointerClick(const PointerEvent&) override { Click(); }

private:
    std::vector<UiListener> _onClick;
};

}  // namespace ka
