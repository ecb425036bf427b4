/*
 * Listens to the input system's applied touches for as long as the bridge lives, and passes each
 * one to the interface call for its phase, with the finger's slot and position.
 */
#include "engine/runtime/UiTouchBridge.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/Ui.h"

namespace ka {

UiTouchBridge::UiTouchBridge(InputSystem& input, Ui& ui) : _input(input) {
    _listener = input.TouchApplied.Add(this, [&ui](const TouchEvent& e) {
        switch (e.phase) {
            case TouchPhase::Down: ui.PointerDown(e.slot, e.position); break;
            case TouchPhase::Move: ui.PointerMove(e.slot, e.position); break;
            case TouchPhase::Up: ui.PointerUp(e.slot, e.position); break;
        }
    });
}

UiTouchBridge::~UiTouchBridge() { _input.TouchApplied.Remove(_listener); }

}  // namespace ka
