/*
 * Gives the game typed access to its touch actions, so callers use named getters instead of
 * looking actions up by string. InputBus owns the action asset and keeps plain pointers to the map
 * and its actions, while MainActions is a small value that refers back to the bus. A caller builds
 * the bus, enables it with an input system, then takes a view from Main() whenever it needs an
 * action.
 */
#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/scene/Signal.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"

namespace game {

class IMainActions;
class InputBus;

// A light view of the map "Main".
class MainActions {
public:
    explicit MainActions(InputBus& wrapper) : _wrapper(&wrapper) {}

    ka::InputAction& FirstTouchPhased() const;
    ka::InputAction& SecondTouchPhased() const;
    ka::InputAction& HoldTouch() const;
    ka::InputAction& FirstTouch() const;
    ka::InputAction& SecondTouch() const;
    ka::InputAction& DoubleTap() const;
    ka::InputAction& FirstTouchDelta() const;
    ka::InputAction& DoubleTouchDelta() const;

    ka::InputActionMap& Get() const;
    operator ka::InputActionMap&() const { return Get(); }
    void Enable(ka::InputSystem& system) const { Get().Enable(system); }
    void Disable() const { Get().Disable(); }
    bool enabled() const { return Get().Enabled(); }
    void SetCallbacks(IMainActions* receiver) const;

private:
    // Not owned: a view must not outlive its bus. It is one pointer, cheap enough to take anew at
    // each use.
    InputBus* _wrapper;
};

// The touch action map of the game: eight actions on the first two touch slots, described once
// and built into the program.
class InputBus {
public:
    InputBus();  // parses the description; throws when an action is missing
    ~InputBus() { Dispose(); }
    // Declaring the copy operations deleted also leaves the class without implicit moves. A bus
    // therefore stays at one address, which the pointers held by MainActions views rely on.
    InputBus(const InputBus&) = delete;
    InputBus& operator=(const InputBus&) = delete;

    void Dispose();
    // Dereferences the asset unchecked, as Enable and Disable do, so the bus must still hold one.
    ka::InputActionAsset& asset() const { return *_asset; }
    bool Contains(const ka::InputAction& action) const;
    std::vector<ka::InputAction*> Actions() const;
    const std::vector<const ka::InputBinding*>& bindings() const { return m_Main->Bindings(); }
    ka::InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
    void Enable(ka::InputSystem& system) { _asset->Enable(system); }
    void Disable() { _asset->Disable(); }
    MainActions Main() { return MainActions(*this); }

    static const char* Description();

private:
    friend class MainActions;
    std::unique_ptr<ka::InputActionAsset> _asset;
    ka::InputActionMap* m_Main = nullptr;
    IMainActions* m_MainActionsCallbackInterface = nullptr;
    std::array<ka::ListenerId, 24> _callbackIds{};
    ka::InputAction* m_Main_FirstTouchPhased = nullptr;
    ka::InputAction* m_Main_SecondTouchPhased = nullptr;
    ka::InputAction* m_Main_HoldTouch = nullptr;
    ka::InputAction* m_Main_FirstTouch = nullptr;
    ka::InputAction* m_Main_SecondTouch = nullptr;
    ka::InputAction* m_Main_DoubleTap = nullptr;
    ka::InputAction* m_Main_FirstTouchDelta = nullptr;
    ka::InputAction* m_Main_DoubleTouchDelta = nullptr;
};

}  // namespace game
