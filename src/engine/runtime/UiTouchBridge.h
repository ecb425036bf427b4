#pragma once
#include "engine/core/scene/Lifetime.h"
#include "engine/core/scene/Signal.h"

namespace ka {

class InputSystem;
class Ui;

// Hands every finger change of the touch screen to the interface's widgets, so that buttons,
// sliders and scroll views answer the same touches the game reads.
class UiTouchBridge final : public Lifetime {
public:
    UiTouchBridge(InputSystem& input, Ui& ui);
    ~UiTouchBridge() override;

private:
    InputSystem& _input;
    ListenerId _listener;
};

}  // namespace ka
