/*
 * Gives one method per action, which InputBus connects to the started, performed and canceled
 * signals of that action, so a single press can call the same method more than once.
 */
#pragma once
#include "engine/input/InputCallbackContext.h"

namespace game {

// Receives every notice of the "Main" map's eight actions.
class IMainActions {
public:
    // InputBus holds its receiver as a raw pointer and does not delete it.
    virtual ~IMainActions() = default;
    virtual void OnFirstTouchPhased(const ka::InputCallbackContext& context) = 0;
    virtual void OnSecondTouchPhased(const ka::InputCallbackContext& context) = 0;
    virtual void OnHoldTouch(const ka::InputCallbackContext& context) = 0;
    virtual void OnFirstTouch(const ka::InputCallbackContext& context) = 0;
    virtual void OnSecondTouch(const ka::InputCallbackContext& context) = 0;
    virtual void OnDoubleTap(const ka::InputCallbackContext& context) = 0;
    virtual void OnFirstTouchDelta(const ka::InputCallbackContext& context) = 0;
    virtual void OnDoubleTouchDelta(const ka::InputCallbackContext& context) = 0;
};

}  // namespace game
