/*
 * Runs the item context menu and the two slider panels that stand in for it. ShowMenuItem picks
 * the item, builds a button per extra command, grows the panel to fit and places it near the
 * finger. The handlers then act on _clickItem, or on the whole selection for delete, freeze and
 * collision. Commands are held weakly, so each use locks them first. HideMenuItem is the common
 * way out: it cancels a resize or slider command still in progress and clears the state.
 */
#include "game/ui/ItemMenu.h"

#include <algorithm>

#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/data/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/EventBus.h"
#include "game/input/CameraController.h"
#include "game/input/InputController.h"
#include "game/input/SelectController.h"
#include "game/items/Item.h"
#include "game/ui/ScreenFit.h"
#include "game/ui/UIController.h"

namespace game {

void ItemMenu::Declare(ka::Fields<ItemMenu>& f) {
    f.Field("_rectTransformItemMenu", &ItemMenu::_rectTransformItemMenu)
        .Field("_rectTransformScaleMenu", &ItemMenu::_rectTransformScaleMenu)
        .Field("_rectTransformAdditionalSlider", &ItemMenu::_rectTransformAdditionalSlider)
        .Field("_scaleSlider", &ItemMenu::_scaleSlider)
        .Field("_additionalSlider", &ItemMenu::_additionalSlider)
        .Field("_additionalTitle", &ItemMenu::_additionalTitle)
        .Field("_inputController", &ItemMenu::_inputController)
        .Field("_cameraController", &ItemMenu::_cameraController)
        .Field("_uiController", &ItemMenu::_uiController)
        .Field("_contentMenu", &ItemMenu::_contentMenu)
        .Field("_btnTemplate", &ItemMenu::_btnTemplate)
        .Field("_commandColumns", &ItemMenu::_commandColumns)
        .Field("_commandSpacing", &ItemMenu::_commandSpacing)
        .Field("_touchOffset", &ItemMenu::_touchOffset)
        .Field("_selectController", &ItemMenu::_selectController)
        .Field("_textCollisionButton", &ItemMenu::_textCollisionButton)
        .Field("_textFreezeButton", &ItemMenu::_textFreezeButton)
        .Field("_colorText", &ItemMenu::_colorText)
        .State("IsOpenItemMenu", &ItemMenu::_isOpenItemMenu)
        .State("_isItemSelected", &ItemMenu::_isItemSelected)
        .State("_isScaleMode", &ItemMenu::_isScaleMode)
        .Method("HideMenuItem", &ItemMenu::HideMenuItem)
        .Method("OnClickActivate", &ItemMenu::OnClickActivate)
        .Method("OnClickDelete", &ItemMenu::OnClickDelete)
        .Method("OnClickFollow", &ItemMenu::OnClickFollow)
        .Method("OnClickFreeze", &ItemMenu::OnClickFreeze)
        .Method("OnClickCollision", &ItemMenu::OnClickCollision)
        .Method("OnClickResize", &ItemMenu::OnClickResize)
        .Method("OnClickApplyResize", &ItemMenu::OnClickApplyResize)
        .Method("OnClickCancelResize", &ItemMenu::OnClickCancelResize)
        .Method("OnClickFlip", &ItemMenu::OnClickFlip)
        .Method("OnAcceptAdditionalSlider", &ItemMenu::OnAcceptAdditionalSlider)
        .Method("OnCancelAdditionalSlider", &ItemMenu::OnCancelAdditionalSlider);
}

namespace {
// A panel not set in data is skipped, so callers need no check of their own.
void Show(const ka::Ref<ka::RectTransform>& panel, bool shown) {
    if (panel) panel->Object().SetActive(shown);
}
}  // namespace

// The slider listeners stay attached for the component's life and look up their target at each
// change, so they do nothing while no resize or slider command is in progress.
void ItemMenu::Awake() {
    if (_scaleSlider)
        _scaleSlider->OnValueChanged.Add(this, [this](float value) {
            if (_isScaleMode && _clickItem) _clickItem->Resize(value);
        });
    if (_additionalSlider)
        _additionalSlider->OnValueChanged.Add(this, [this](float value) {
            if (auto command = _currentSliderCommand.lock()) command->OnChangeSlider(value);
        });
    // Closes the menu when its own item is the object being destroyed; other objects leave it
    // open.
    EventBus::Of(Context()).OnDestroySceneObject.Add(this, [this](ka::SceneObject& object) {
        if (_clickItem && &_clickItem->Object() == &object) HideMenuItem();
    });
    // Must be read before the first ShowMenuItem, which resizes this panel; each opening adds its
    // rows to this base height, so rows from earlier items do not pile up.
    if (_rectTransformItemMenu) _menuHeight = _rectTransformItemMenu->SizeDelta().y;
    _commandColumns = std::max(1, _commandColumns);  // a grid has at least one column
    HideMenuItem();
}

// An item can also go without a word (its scene ends, a test destroys it): the menu must not
// stay on screen for nothing.
void ItemMenu::Update() {
    if (_isOpenItemMenu && !_clickItem) HideMenuItem();
}

// Commands may outlive the menu, so its listeners are taken off those still alive.
void ItemMenu::OnDestroy() { ClearCommandButtons(); }

Item* ItemMenu::CurrentItem() const { return _clickItem.Get(); }

// Works in order: old buttons go, the new item is set, labels and buttons are built from it, and
// only then is the panel sized and placed, since its height depends on the buttons. An object
// without an item leaves a menu that is already open as it was.
void ItemMenu::ShowMenuItem(ka::SceneObject& object) {
    Item* item = object.GetComponentInParent<Item>();
    if (!item) return;
    ClearCommandButtons();
    _clickItem = item;
    // Decided once, at opening: later actions go by this flag and do not ask again whether the
    // item is selected.
    _isItemSelected = _selectController && _selectController->IsSelected(item);
    RecolourLabels();
    for (const auto& command : item->AdditionalCommand()) AddCommandButton(command);
    if (!_rectTransformItemMenu) return;
    // Rounds up to whole rows: three buttons in two columns give (3 + 2 - 1) / 2 = 2, and no
    // buttons give 0. It counts the buttons made, not the commands, because AddCommandButton can
    // skip one.
    const int rows = (static_cast<int>(_additionalButton.size()) + _commandColumns - 1) / _commandColumns;
    auto* first = _additionalButton.empty() || !_additionalButton.front().button
                      ? nullptr
                      : _additionalButton.front().button->GetComponent<ka::RectTransform>();
    // The first button's height stands for all of them. With buttons 40 high and a spacing of 8,
    // two rows add 96 to the panel.
    const float rowHeight = first ? first->SizeDelta().y + _commandSpacing : 0;
    _rectTransformItemMenu->SetSizeDelta({_rectTransformItemMenu->SizeDelta().x, _menuHeight + rows * rowHeight});
    _isOpenItemMenu = true;
    // Without a finger to open at, the panel stays where its layout puts it.
    if (_inputController) Place(*_rectTransformItemMenu, TouchPoint() + _touchOffset);
    Show(_rectTransformItemMenu, true);
}

// Builds one button from the template under _contentMenu and records it, so that
// ClearCommandButtons can undo both the object and the slider listener. Without a template or a
// parent, the command gets no button.
void ItemMenu::AddCommandButton(const std::shared_ptr<ICommand>& command) {
    if (!_btnTemplate || !_contentMenu) return;
    ka::SceneObject* button = ka::Instantiate(Context(), _btnTemplate, {0, 0}, 0, _contentMenu.Get());
    if (!button) return;
    CommandButton entry{button, command, 0};
    button->SetName(command->UIName());  // a scenario presses it by its caption
    if (auto* label = button->GetComponentInChildren<ka::Text>(true)) label->SetText(command->UIName());
    if (auto* click = button->GetComponent<ka::Button>()) {
        // The click holds the command weakly, so the button does not keep it alive and a click
        // after it is gone does nothing.
        std::weak_ptr<ICommand> weak = command;
        click->OnClick.Add(this, [weak] {
            if (auto alive = weak.lock()) alive->Execute();
        });
    }
    // The id is kept for removal later. It stays 0 for a command without a slider, and
    // ClearCommandButtons takes 0 to mean there is nothing to remove.
    if (command->IsSliderCommand()) entry.listener = command->OnClickSliderCommand.Add(this, &ItemMenu::OnSliderCommand);
    if (auto* rect = button->GetComponent<ka::RectTransform>()) {
        // The entry is not in the list yet, so the list's size is this button's index. Rows run
        // downwards: with two columns, index 3 lands in column 1, row 1, one step right and one
        // step down.
        const int index = static_cast<int>(_additionalButton.size());
        const glm::vec2 size = rect->SizeDelta() + glm::vec2(_commandSpacing);
        rect->SetAnchoredPosition({static_cast<float>(index % _commandColumns) * size.x,
                                   -static_cast<float>(index / _commandColumns) * size.y});
    }
    _additionalButton.push_back(std::move(entry));
}

// Listeners come off the commands before the list is cleared, since the ids live only in its
// entries. A button or command already gone is skipped.
void ItemMenu::ClearCommandButtons() {
    for (CommandButton& entry : _additionalButton) {
        if (auto command = entry.command.lock(); command && entry.listener)
            command->OnClickSliderCommand.Remove(entry.listener);
        if (entry.button) entry.button->Destroy();
    }
    _additionalButton.clear();
}

// Can be called at any time, also when the menu is closed: Awake uses it to set the starting
// state, and a deletion may reach it twice.
void ItemMenu::HideMenuItem() {
    ClearCommandButtons();
    // The resize is cancelled while _clickItem is still set; clearing the item first would leave
    // nothing to call CancelResize on.
    if (_isScaleMode) {
        _isScaleMode = false;
        if (_clickItem) _clickItem->CancelResize();
    }
    // A slider command still current was not accepted, so closing the menu counts as cancelling
    // it.
    if (auto command = _currentSliderCommand.lock()) command->OnCancelSlider();
    _currentSliderCommand.reset();
    _clickItem = nullptr;
    _isOpenItemMenu = false;
    Show(_rectTransformItemMenu, false);
    Show(_rectTransformScaleMenu, false);
    Show(_rectTransformAdditionalSlider, false);
}

namespace {
// Whether the items disagree on a state; a mixed selection shows its label plain.
template <class State>
bool Mixed(const std::vector<Item*>& items, State state) {
    // Comparing each item with the first is enough to find a difference. An empty list gives false
    // without front() being read.
    return std::any_of(items.begin(), items.end(), [&](Item* i) { return state(*i) != state(*items.front()); });
}
}  // namespace

// Colours the two toggle labels by the clicked item's state. With a selection, a label is
// highlighted only if the state is on for every selected item; one frozen and one unfrozen item
// leave the freeze label white.
void ItemMenu::RecolourLabels() {
    if (!_clickItem) return;
    const std::vector<Item*> selected =
        _isItemSelected && _selectController ? _selectController->SelectedItems() : std::vector<Item*>{};
    auto colour = [&](const ka::Ref<ka::Text>& label, bool on, auto state) {
        if (!label) return;
        const bool mixed = !selected.empty() && Mixed(selected, state);
        label->SetColor(on && !mixed ? _colorText : ka::Color{1, 1, 1, 1});
    };
    colour(_textFreezeButton, _clickItem->IsFreeze(), [](const Item& i) { return i.IsFreeze(); });
    colour(_textCollisionButton, _clickItem->IsCollision(), [](const Item& i) { return i.IsCollision(); });
}

void ItemMenu::OnClickActivate() {
    if (_clickItem) _clickItem->Activate();
}

void ItemMenu::OnClickDelete() {
    if (_isItemSelected && _selectController) {
        const std::vector<Item*> items = _selectController->SelectedItems();
        // Deleting one item may take others with it, so the list is copied into references that
        // can be tested before each deletion. The whole selection is emptied first, so it holds
        // none of these items while they are being deleted.
        std::vector<ka::Ref<Item>> going(items.begin(), items.end());
        for (Item* item : items) _selectController->RemoveSelectedItem(item);
        for (const ka::Ref<Item>& item : going)
            if (item && !item->Object().IsDestroying()) item->Delete();
    } else if (_clickItem) {
        _clickItem->Delete();
    }
    // Raised once per press, however many items went.
    EventBus::Of(Context()).OnDelete.Invoke();
    HideMenuItem();
}

void ItemMenu::OnClickFollow() {
    if (!_clickItem) return;
    if (_cameraController) _cameraController->Follow(_clickItem->CameraFollow());
    if (_uiController) _uiController->ShowFollowButton();
}

void ItemMenu::OnClickFreeze() { Toggle(&Item::Freeze); }

void ItemMenu::OnClickCollision() { Toggle(&Item::Collision); }

// Each item toggles its own state, so a mixed selection stays mixed.
void ItemMenu::Toggle(void (Item::*toggle)()) {
    if (!_clickItem) return;
    if (_isItemSelected && _selectController)
        for (Item* item : _selectController->SelectedItems()) (item->*toggle)();
    else
        (_clickItem.Get()->*toggle)();
    RecolourLabels();
}

void ItemMenu::OnClickResize() {
    if (!_clickItem || !_rectTransformScaleMenu) return;
    _clickItem->StartResize();
    // The slider is set before the mode flag goes up, because its listener resizes the item only
    // in scale mode; setting the starting value must not count as a resize by the player.
    if (_scaleSlider) _scaleSlider->SetValue(_clickItem->DefaultScale());
    _isScaleMode = true;
    OpenSubPanel(*_rectTransformScaleMenu);
}

// The item already follows the slider as it moves, so applying only leaves the mode and returns to
// the menu. Cancelling ends with these same steps.
void ItemMenu::OnClickApplyResize() {
    _isScaleMode = false;
    if (_rectTransformScaleMenu) ReturnToMenu(*_rectTransformScaleMenu);
}

// CancelResize has to come before OnClickApplyResize, which clears the flag tested here.
void ItemMenu::OnClickCancelResize() {
    if (_clickItem && _isScaleMode) _clickItem->CancelResize();
    OnClickApplyResize();
}

void ItemMenu::OnClickFlip() {
    if (_clickItem) _clickItem->Flip();
}

// Finds the shared owner of the raw pointer among the live buttons, so that the command can be
// remembered weakly and outlast neither its item nor the menu.
void ItemMenu::OnSliderCommand(ICommand* command) {
    if (!_rectTransformAdditionalSlider) return;
    for (const CommandButton& entry : _additionalButton)
        if (auto alive = entry.command.lock(); alive.get() == command) _currentSliderCommand = alive;
    auto current = _currentSliderCommand.lock();
    if (!current) return;
    if (_additionalTitle) _additionalTitle->SetText(current->UIName());
    if (_additionalSlider) _additionalSlider->SetValue(current->Value());
    OpenSubPanel(*_rectTransformAdditionalSlider);
}

void ItemMenu::OnAcceptAdditionalSlider() {
    if (auto command = _currentSliderCommand.lock()) command->OnAcceptSlider();
    // Forgetting the command here keeps a later HideMenuItem from cancelling a value the player
    // has accepted.
    _currentSliderCommand.reset();
    if (_rectTransformAdditionalSlider) ReturnToMenu(*_rectTransformAdditionalSlider);
}

void ItemMenu::OnCancelAdditionalSlider() {
    if (auto command = _currentSliderCommand.lock()) command->OnCancelSlider();
    _currentSliderCommand.reset();
    if (_rectTransformAdditionalSlider) ReturnToMenu(*_rectTransformAdditionalSlider);
}

// The panel takes over the menu's anchored position, then is fitted again because its size may
// differ from the menu's.
void ItemMenu::OpenSubPanel(ka::RectTransform& panel) {
    Show(_rectTransformItemMenu, false);
    if (_rectTransformItemMenu) Place(panel, _rectTransformItemMenu->AnchoredPosition());
    panel.Object().SetActive(true);
}

void ItemMenu::ReturnToMenu(ka::RectTransform& panel) {
    panel.Object().SetActive(false);
    Show(_rectTransformItemMenu, true);
}

// The finger's point in the menu's own area (its rectangle spans the screen), from its lower-left.
glm::vec2 ItemMenu::TouchPoint() const {
    auto* area = GetComponent<ka::RectTransform>();
    if (!area || !_inputController) return {0, 0};
    const glm::vec2 size = area->Rect().size;
    glm::vec2 local = size * 0.5f;
    const glm::vec2 screen = _inputController->GetInputBus().Main().FirstTouch().ReadValue<glm::vec2>();
    // ScreenToLocal works in the area's own coordinates, so its lower corner is subtracted: with a
    // minimum of (-400, -300), a local (0, 0) becomes (400, 300). The centre is the value to fall
    // back on.
    if (area->ScreenToLocal(screen, local)) local -= area->Rect().min;
    return local;
}

void ItemMenu::Place(ka::RectTransform& panel, glm::vec2 at) const {
    auto* area = GetComponent<ka::RectTransform>();
    const glm::vec2 size = panel.SizeDelta();
    // The pivot gives the panel's lower-left corner. A 200 by 100 panel with pivot (0.5, 0) placed
    // at (50, 40) starts at x = -50, so it is shifted by 50 and ends up at (100, 40).
    const glm::vec2 lo = at - panel.Pivot() * size;
    const glm::vec2 shift = area ? ScreenFitShift(lo, lo + size, {0, 0}, area->Rect().size) : glm::vec2(0);
    panel.SetAnchoredPosition(at + shift);
}

}  // namespace game
