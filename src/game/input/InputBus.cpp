/*
 * Builds the game's touch actions from the JSON text below and links listeners to them. The
 * constructor parses the text into an asset, finds the map "Main" and keeps a direct pointer to
 * each of its eight actions, which the MainActions accessors then hand out without a search.
 * SetCallbacks uses those accessors to attach one receiver to the signals of the eight actions and
 * remembers the listener ids so that it can detach it again. The asset owns the map and the
 * actions, so the pointers are good only until Dispose.
 */
#include "game/input/InputBus.h"

#include <stdexcept>
#include <string>

#include "game/input/IMainActions.h"

namespace game {
namespace {
// The one action map of the game. Slot 0 is the first finger on the screen, slot 1 the second.
constexpr const char* description = R"json({
  "name": "InputBus",
  "maps": [{
    "name": "Main",
    "actions": [
      {"name": "FirstTouchPhased", "type": "Button", "expectedControlType": "Button", "interactions": "", "initialStateCheck": false},
      {"name": "SecondTouchPhased", "type": "Button", "expectedControlType": "Button", "interactions": "", "initialStateCheck": false},
      {"name": "HoldTouch", "type": "Button", "expectedControlType": "Button", "interactions": "Hold(duration=1)", "initialStateCheck": false},
      {"name": "FirstTouch", "type": "Value", "expectedControlType": "Vector2", "interactions": "", "initialStateCheck": true},
      {"name": "SecondTouch", "type": "Value", "expectedControlType": "Vector2", "interactions": "", "initialStateCheck": true},
      {"name": "DoubleTap", "type": "Button", "expectedControlType": "Button", "interactions": "", "initialStateCheck": false},
      {"name": "FirstTouchDelta", "type": "Value", "expectedControlType": "Delta", "interactions": "", "initialStateCheck": true},
      {"name": "DoubleTouchDelta", "type": "Value", "expectedControlType": "Delta", "interactions": "", "initialStateCheck": true}
    ],
    "bindings": [
      {"path": "<Touchscreen>/touch1/position", "action": "SecondTouch", "interactions": ""},
      {"path": "<Touchscreen>/touch0/position", "action": "FirstTouch", "interactions": ""},
      {"path": "<Touchscreen>/touch0/press", "action": "DoubleTap", "interactions": "MultiTap(tapDelay=0.25)"},
      {"path": "<Touchscreen>/touch0/press", "action": "HoldTouch", "interactions": ""},
      {"path": "<Touchscreen>/touch0/press", "action": "FirstTouchPhased", "interactions": ""},
      {"path": "<Touchscreen>/touch1/press", "action": "SecondTouchPhased", "interactions": ""},
      {"path": "<Touchscreen>/touch0/delta", "action": "FirstTouchDelta", "interactions": ""},
      {"path": "<Touchscreen>/touch1/delta", "action": "DoubleTouchDelta", "interactions": ""}
    ]
  }]
})json";

// Turns a name that is in the code but not in the description into an exception while the bus is
// being built, so a finished bus has no null action pointer.
ka::InputAction& Require(ka::InputActionMap& map, const char* name) {
    ka::InputAction* action = map.FindAction(name);
    if (!action) throw std::logic_error(std::string("the input map \"Main\" has no action ") + name);
    return *action;
}
}  // namespace

const char* InputBus::Description() { return description; }

// If a lookup throws, the destructor does not run, but the already built _asset member is still
// released.
InputBus::InputBus() : _asset(ka::InputActionAsset::Parse(description, "InputBus")) {
    m_Main = _asset->FindActionMap("Main");
    if (!m_Main) throw std::logic_error("the input description has no map \"Main\"");
    m_Main_FirstTouchPhased = &Require(*m_Main, "FirstTouchPhased");
    m_Main_SecondTouchPhased = &Require(*m_Main, "SecondTouchPhased");
    m_Main_HoldTouch = &Require(*m_Main, "HoldTouch");
    m_Main_FirstTouch = &Require(*m_Main, "FirstTouch");
    m_Main_SecondTouch = &Require(*m_Main, "SecondTouch");
    m_Main_DoubleTap = &Require(*m_Main, "DoubleTap");
    m_Main_FirstTouchDelta = &Require(*m_Main, "FirstTouchDelta");
    m_Main_DoubleTouchDelta = &Require(*m_Main, "DoubleTouchDelta");
}

// Detaching comes first because SetCallbacks reaches the signals through the cached action
// pointers, which need the asset alive. A second call, such as the destructor's after an explicit
// Dispose, returns at the empty _asset. Afterwards the accessors, asset() and bindings() must not
// be used.
void InputBus::Dispose() {
    if (!_asset) return;
    Main().SetCallbacks(nullptr);
    _asset->Disable();
    _asset.reset();
    m_Main = nullptr;
}

// Compares addresses, not names: an action with the same name from another asset is not contained.
bool InputBus::Contains(const ka::InputAction& action) const {
    for (const ka::InputAction* a : Actions())
        if (a == &action) return true;
    return false;
}

// Collects the actions map by map into a new vector. The pointers are not owned by the caller and
// end with the asset.
std::vector<ka::InputAction*> InputBus::Actions() const {
    std::vector<ka::InputAction*> out;
    for (const auto& map : _asset->Maps())
        for (const auto& action : map->Actions()) out.push_back(action.get());
    return out;
}

// An unknown name or id gives null by default; with throwIfNotFound it raises invalid_argument
// instead.
ka::InputAction* InputBus::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    ka::InputAction* action = _asset->FindAction(nameOrId);
    if (!action && throwIfNotFound) throw std::invalid_argument("no input action " + std::string(nameOrId));
    return action;
}

// These accessors dereference the cached pointers without a check, so they need a bus that has not
// been disposed.
ka::InputAction& MainActions::FirstTouchPhased() const { return *_wrapper->m_Main_FirstTouchPhased; }
ka::InputAction& MainActions::SecondTouchPhased() const { return *_wrapper->m_Main_SecondTouchPhased; }
ka::InputAction& MainActions::HoldTouch() const { return *_wrapper->m_Main_HoldTouch; }
ka::InputAction& MainActions::FirstTouch() const { return *_wrapper->m_Main_FirstTouch; }
ka::InputAction& MainActions::SecondTouch() const { return *_wrapper->m_Main_SecondTouch; }
ka::InputAction& MainActions::DoubleTap() const { return *_wrapper->m_Main_DoubleTap; }
ka::InputAction& MainActions::FirstTouchDelta() const { return *_wrapper->m_Main_FirstTouchDelta; }
ka::InputAction& MainActions::DoubleTouchDelta() const { return *_wrapper->m_Main_DoubleTouchDelta; }
ka::InputActionMap& MainActions::Get() const { return *_wrapper->m_Main; }

// Replaces the current receiver: the old one is detached first, and null just detaches. Setting
// the same receiver twice therefore leaves one registration, not two. The listeners capture the
// raw pointer, so a receiver must be detached before it is destroyed.
void MainActions::SetCallbacks(IMainActions* receiver) const {
    using Handler = void (IMainActions::*)(const ka::InputCallbackContext&);
    // Index i pairs an action with its handler, so both arrays must keep the same order. The
    // stored ids rely on this order too, since a later call removes them by the same index.
    ka::InputAction* actions[] = {&FirstTouchPhased(), &SecondTouchPhased(), &HoldTouch(), &FirstTouch(),
                                  &SecondTouch(), &DoubleTap(), &FirstTouchDelta(), &DoubleTouchDelta()};
    const Handler handlers[] = {&IMainActions::OnFirstTouchPhased, &IMainActions::OnSecondTouchPhased,
                                &IMainActions::OnHoldTouch, &IMainActions::OnFirstTouch,
                                &IMainActions::OnSecondTouch, &IMainActions::OnDoubleTap,
                                &IMainActions::OnFirstTouchDelta, &IMainActions::OnDoubleTouchDelta};
    auto& ids = _wrapper->_callbackIds;
    // Without an earlier receiver the ids hold only default values, so there is nothing to remove.
    if (_wrapper->m_MainActionsCallbackInterface) {
        for (size_t i = 0; i < 8; ++i) {
            actions[i]->Started.Remove(ids[i * 3]);
            actions[i]->Performed.Remove(ids[i * 3 + 1]);
            actions[i]->Canceled.Remove(ids[i * 3 + 2]);
        }
        ids = {};
    }
    _wrapper->m_MainActionsCallbackInterface = receiver;
    if (!receiver) return;
    for (size_t i = 0; i < 8; ++i) {
        // The same callable serves the three signals, so the handler's name alone does not tell
        // the receiver which phase was raised.
        auto call = [receiver, handler = handlers[i]](const ka::InputCallbackContext& c) { (receiver->*handler)(c); };
        // Action i owns slots i * 3 to i * 3 + 2 for started, performed and canceled. DoubleTap is
        // index 5 and uses 15, 16 and 17; the last action, index 7, ends at 23 and fills the array
        // of 24.
        ids[i * 3] = actions[i]->Started.Add(call);
        ids[i * 3 + 1] = actions[i]->Performed.Add(call);
        ids[i * 3 + 2] = actions[i]->Canceled.Add(call);
    }
}

}  // namespace game
