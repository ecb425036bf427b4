#pragma once
#include <vector>

#include "engine/core/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiListener.h"

namespace game {

// More click listeners for a button that lives in a template. A template's own listeners only
// reach objects inside it, so the scene, which sees every root, adds the ones that call its
// controllers here:
//   {"type": "ButtonListeners", "_button": "PlayScreen/Top/Pause",
//    "OnClick": [{"target": "Main Camera", "component": "Game", "method": "OnClickStopPhysics"}]}
// They run after the button's own listeners.
class ButtonListeners : public ka::Component {
public:
    static void Declare(ka::Fields<ButtonListeners>& f);

protected:
    void Awake() override;

private:
    ka::Ref<ka::Button> _button;
    std::vector<ka::UiListener> _onClick;
};

}  // namespace game
