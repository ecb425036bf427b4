/*
 * Sends touches to one controller at a time. The first finger chooses it: the spawn controller for
 * an item in the interface, the camera for empty world, and the merge or grab controller for a
 * collider. That choice lasts until the finger lifts, except that holding still on empty world
 * hands over to the selection controller. Input events start and end touches, while Update sends
 * the ticks, with one finger or two depending on _isDoubleTouch. Awake must come before OnEnable,
 * which already needs the input bus.
 */
#include "game/input/InputController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Register.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "game/connections/MergeController.h"
#include "game/input/CameraController.h"
#include "game/input/GrabController.h"
#include "game/input/SelectController.h"
#include "game/input/SpawnController.h"
#include "game/ui/ItemMenu.h"

namespace game {
namespace {
std::vector<ka::UiHit> InterfaceTest(const ka::Engine& engine, glm::vec2 screen) {
    // Without a Ui the list is empty, so every touch counts as one on the world.
    ka::Ui* ui = engine.Find<ka::Ui>();
    return ui ? ui->Raycast(screen) : std::vector<ka::UiHit>{};
}
}  // namespace

void InputController::Declare(ka::Fields<InputController>& f) {
    f.Field("_cameraController", &InputController::_cameraController)
        .Field("_grabController", &InputController::_grabController)
        .Field("_selectController", &InputController::_selectController)
        .Field("_itemMenu", &InputController::_itemMenu)
        .Field("_spawnController", &InputController::_spawnController)
        .Field("_mergeController", &InputController::_mergeController)
        .State("_isTouch", &InputController::_isTouch)
        .State("_isDoubleTouch", &InputController::_isDoubleTouch)
        .State("_isTouchItem", &InputController::_isTouchItem)
        .State("_startPosCamera", &InputController::_startPosCamera)
        .State("_isFirstTouchUI", &InputController::_isFirstTouchUI)
        .Field("_layerMask", &InputController::_layerMask)
        .State("_isMergeConrollerActive", &InputController::_isMergeConrollerActive)
        .Method("OnClickMergeItem", &InputController::OnClickMergeItem)
        .Method("OnClickDeleteMerge", &InputController::OnClickDeleteMerge)
        .Method("OnClickCloseMergeItem", &InputController::OnClickCloseMergeItem);
}

void InputController::OnClickMergeItem(int material) {
    // While this is set, a touch on a collider goes to the merge controller instead of the grab
    // controller. It stays set across touches until OnClickCloseMergeItem.
    _isMergeConrollerActive = true;
    if (_mergeController) _mergeController->SetMergeMaterial(material);
}

void InputController::OnClickDeleteMerge() {
    _isMergeConrollerActive = true;
    if (_mergeController) _mergeController->SetDelegeMergeState();
}

void InputController::OnClickCloseMergeItem() {
    _isMergeConrollerActive = false;
    if (_mergeController) _mergeController->OnEndMergeState();
}

glm::vec2 InputController::WorldPoint(glm::vec2 screen) const {
    ka::Camera* camera = ka::Camera::Main(Context());
    // Without a camera the screen point is returned unconverted.
    return camera ? glm::vec2(camera->ScreenToWorldPoint(screen)) : screen;
}

ka::Collider* InputController::TouchRay(glm::vec2 screen, int layerMask) const {
    ka::Camera* camera = ka::Camera::Main(Context());
    if (!camera) return nullptr;
    // The side-on camera looks straight down its axis, so its ray meets the 2D world at the finger's
    // world point, if the world plane lies within the ray's length.
    if (std::abs(camera->GetTransform().Position().z) > TouchRayLength) return nullptr;
    return ka::Physics(Context()).OverlapPoint(WorldPoint(screen), layerMask);
}

void InputController::Awake() {
    _inputBus = std::make_unique<InputBus>();
    _inputBus->Enable(Context().Get<ka::InputSystem>());
}

void InputController::OnDestroy() { _inputBus.reset(); }

void InputController::OnEnable() {
    MainActions main = _inputBus->Main();
    // The order matters: OnDisable removes these by index, so an entry added or moved here needs
    // the same change there.
    _listeners = {
        main.FirstTouchPhased().Started.Add(this, &InputController::OnStartFirstTouch),
        main.SecondTouchPhased().Started.Add(this, &InputController::OnStartSecondTouch),
        main.FirstTouchPhased().Canceled.Add(this, &InputController::OnCancelFirstTouch),
        main.SecondTouchPhased().Canceled.Add(this, &InputController::OnCancelSecondTouch),
        main.DoubleTap().Performed.Add(this, &InputController::OnDoubleTouch),
        main.HoldTouch().Performed.Add(this, &InputController::OnHoldTouch),
    };
}

void InputController::OnDisable() {
    // The bus may already be gone, since OnDestroy releases it.
    if (!_inputBus) return;
    MainActions main = _inputBus->Main();
    main.FirstTouchPhased().Started.Remove(_listeners[0]);
    main.SecondTouchPhased().Started.Remove(_listeners[1]);
    main.FirstTouchPhased().Canceled.Remove(_listeners[2]);
    main.SecondTouchPhased().Canceled.Remove(_listeners[3]);
    main.DoubleTap().Performed.Remove(_listeners[4]);
    main.HoldTouch().Performed.Remove(_listeners[5]);
}

glm::vec2 InputController::FirstFinger() const {
    return WorldPoint(_inputBus->Main().FirstTouch().ReadValue<glm::vec2>());
}

glm::vec2 InputController::SecondFinger() const {
    return WorldPoint(_inputBus->Main().SecondTouch().ReadValue<glm::vec2>());
}

glm::vec2 InputController::CameraPosition() const {
    ka::Camera* camera = ka::Camera::Main(Context());
    return camera ? camera->GetTransform().Position2D() : glm::vec2(0);
}

namespace {
// A controller is current only as long as its component lives.
template <class T>
void Make(IInputable*& current, ka::Ref<ka::Component>& owner, T* controller) {
    // Both are set together because each does a different job: the raw pointer makes the interface
    // calls, and the reference tells whether the component still lives. Callers test the owner
    // before using the pointer. A null controller leaves both empty, and the touch then goes
    // nowhere.
    current = controller;
    owner = controller;
}
}  // namespace

void InputController::OnStartFirstTouch(const ka::InputCallbackContext&) {
    const glm::vec2 screen = _inputBus->Main().FirstTouch().ReadValue<glm::vec2>();
    const std::vector<ka::UiHit> hits = InterfaceTest(Context(), screen);
    if (hits.empty()) {
        if (_itemMenu && _itemMenu->IsOpenItemMenu()) _itemMenu->HideMenuItem();
        const glm::vec2 world = WorldPoint(screen);
        ka::Collider* hit = TouchRay(screen, _layerMask);
        // OnHoldTouch measures from here how far the camera has been panned during this touch.
        _startPosCamera = CameraPosition();
        if (!hit) Make(_currentController, _currentOwner, _cameraController.Get());
        else if (_isMergeConrollerActive) Make(_currentController, _currentOwner, _mergeController.Get());
        else Make(_currentController, _currentOwner, _grabController.Get());
        // Keeps OnHoldTouch from starting a selection while an item is under the finger.
        if (hit) _isTouchItem = true;
        if (_currentOwner) _currentController->StartTouch(world);
        _isTouch = true;
        return;
    }
    for (const ka::UiHit& element : hits) {
        if (element.Tag() != "Item" || !_spawnController) continue;
        // The spawn controller learns which entry was pressed before it receives the touch itself.
        _spawnController->OnClickItem(*element.object);
        Make(_currentController, _currentOwner, _spawnController.Get());
        _currentController->StartTouch(FirstFinger());
        _isTouchItem = true;
        _isTouch = true;
    }
    // A press anywhere on the interface except the item menu closes that menu.
    const bool overMenu = std::any_of(hits.begin(), hits.end(), [](const ka::UiHit& h) { return h.Tag() == "ItemMenu"; });
    if (!overMenu && _itemMenu && _itemMenu->IsOpenItemMenu()) _itemMenu->HideMenuItem();
    // Set for every touch on the interface, which rules out a hold selection. If no item was
    // pressed, _isTouch stays false and Update sends no ticks.
    _isFirstTouchUI = true;
}

void InputController::OnStartSecondTouch(const ka::InputCallbackContext&) {
    const glm::vec2 screen = _inputBus->Main().SecondTouch().ReadValue<glm::vec2>();
    // A second finger on the interface does not count, so the first one carries on as a single
    // touch.
    if (!InterfaceTest(Context(), screen).empty()) return;
    _isDoubleTouch = true;
    if (_currentOwner) _currentController->StartDoubleTouch(FirstFinger(), SecondFinger());
}

void InputController::Update() {
    if (_isTouch && !_isDoubleTouch && _currentOwner) _currentController->TickTouch(FirstFinger());
    if (_isTouch && _isDoubleTouch && _currentOwner) _currentController->TickDoubleTouch(FirstFinger(), SecondFinger());
}

void InputController::OnCancelSecondTouch(const ka::InputCallbackContext&) {
    _isDoubleTouch = false;
    // The controller gets both positions so that it can carry on with one finger: the camera takes
    // a new start point and the grab controller new offsets. From the next Update it receives
    // TickTouch again.
    if (_currentOwner) _currentController->EndDoubleTouch(FirstFinger(), SecondFinger());
}

void InputController::OnCancelFirstTouch(const ka::InputCallbackContext&) {
    if (_currentOwner) _currentController->EndTouch(FirstFinger());
    // Cleared only after EndTouch has been delivered; from here on no controller receives anything
    // until another one is chosen.
    _currentController = nullptr;
    _currentOwner = nullptr;
    _isTouchItem = false;
    _isTouch = false;
    _isFirstTouchUI = false;
}

void InputController::OnHoldTouch(const ka::InputCallbackContext&) {
    if (_isDoubleTouch || _isFirstTouchUI || _isTouchItem) return;
    // A camera that has moved this far means the finger is panning, not holding.
    if (glm::distance(CameraPosition(), _startPosCamera) >= DISTANSE_BOX_SELECTION) return;
    // The checks above leave only a touch on empty world, so the camera controller is the one
    // replaced. It gets no EndTouch, which costs nothing because its EndTouch is empty.
    Make(_currentController, _currentOwner, _selectController.Get());
    if (_currentOwner) _currentController->StartTouch(FirstFinger());
}

void InputController::OnDoubleTouch(const ka::InputCallbackContext&) {
    ka::Collider* hit = TouchRay(_inputBus->Main().FirstTouch().ReadValue<glm::vec2>(), _layerMask);
    // This is the double tap of one finger, not a touch with two. It opens the menu for the object
    // hit, unless a menu is already open or the object is tagged RemoveMerge.
    if (!hit || !_itemMenu || _itemMenu->IsOpenItemMenu() || hit->Object().CompareTag("RemoveMerge")) return;
    _itemMenu->ShowMenuItem(hit->Object());
}

}  // namespace game
