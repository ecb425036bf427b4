/*
 * Answers the play screen's buttons, mostly by showing one object, hiding another and sliding a
 * panel. Item code calls ShowActivateButton and HideActivateButton to lend the two activate
 * buttons to an item, and the item menu calls ShowFollowButton. The pause menu and the guide are
 * passed on to their own components. Start shows the guide on a first play and keeps the advert
 * badge up to date through the spawn event. References are tested before use, so a scene may leave
 * out parts of the screen.
 */
#include "game/ui/UIController.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/platform/LinkOpener.h"
#include "game/ads/AdsControllerUpd.h"
#include "game/core/EventBus.h"
#include "game/core/Settings.h"
#include "game/menus/SceneChanger.h"
#include "game/items/Item.h"
#include "game/ui/UiTweens.h"

namespace game {
namespace {
// The closed position is the same number negated, so this panel slides between 300 and -300.
constexpr float inventoryOpenX = 300;
// The sign is the other way round here: open at -241.4, closed at 241.4.
constexpr float inventoryMergeOpenX = -241.4f;
constexpr float leftActivateShownY = 65;
constexpr float rightActivateShownY = 57;
// Shared by both buttons, though their shown heights differ.
constexpr float activateHiddenY = -85;
const ka::Color white{1, 1, 1, 1};
// The badge shows itself when fewer spawns than this are left before an advert.
constexpr int adsCounterShownBelow = 5;

void Show(const ka::Ref<ka::Button>& button, bool shown) {
    if (button) button->Object().SetActive(shown);
}
void SlideX(const ka::Ref<ka::RectTransform>& rect, float x) {
    if (rect) UiTweens::SlideX(*rect, x);
}
void SlideY(const ka::Ref<ka::RectTransform>& rect, float y) {
    if (rect) UiTweens::SlideY(*rect, y);
}
}  // namespace

void UIController::Declare(ka::Fields<UIController>& f) {
    f.Field("_inventory", &UIController::_inventory)
        .Field("_closeInventory", &UIController::_closeInventory)
        .Field("_openInventory", &UIController::_openInventory)
        .Field("_inventoryMerge", &UIController::_inventoryMerge)
        .Field("_openInventoryMerge", &UIController::_openInventoryMerge)
        .Field("_closeInventoryMerge", &UIController::_closeInventoryMerge)
        .Field("_frameMergeItems", &UIController::_frameMergeItems)
        .Field("_colorCurrentSetItem", &UIController::_colorCurrentSetItem)
        .Field("_leftActivateButton", &UIController::_leftActivateButton)
        .Field("_rightActivateButton", &UIController::_rightActivateButton)
        .Field("_leftActivateButtonRT", &UIController::_leftActivateButtonRT)
        .Field("_rightActivateButtonRT", &UIController::_rightActivateButtonRT)
        .Field("_pauseButton", &UIController::_pauseButton)
        .Field("_playButton", &UIController::_playButton)
        .Field("_iconSlowMotion", &UIController::_iconSlowMotion)
        .Field("_colorSlowMotion", &UIController::_colorSlowMotion)
        .State("_isEnableSlowMo", &UIController::_isEnableSlowMo)
        .Field("_cameraFollow", &UIController::_cameraFollow)
        .Field("_guide", &UIController::_guide)
        .Field("_menuPause", &UIController::_menuPause)
        .Field("_adsCounter", &UIController::_adsCounter)
        .Field("_textAdsCounter", &UIController::_textAdsCounter)
        .Method("OnClick", &UIController::OnClick)
        .Method("OnClickSlowMotion", &UIController::OnClickSlowMotion)
        .Method("OnClickPausePhysics", &UIController::OnClickPausePhysics)
        .Method("OnClickPlayPhysics", &UIController::OnClickPlayPhysics)
        .Method("OnClickOpenInventory", &UIController::OnClickOpenInventory)
        .Method("OnClickCloseInventory", &UIController::OnClickCloseInventory)
        .Method("OnClickOpenInventoryMerge", &UIController::OnClickOpenInventoryMerge)
        .Method("OnClickCloseInventoryMerge", &UIController::OnClickCloseInventoryMerge)
        .Method("OnClickSetMerge", &UIController::OnClickSetMergeIndex)
        .Method("OnClickHideFollowButton", &UIController::OnClickHideFollowButton)
        .Method("OnClickPauseMenu", &UIController::OnClickPauseMenu)
        .Method("OnClickResume", &UIController::OnClickResume)
        .Method("OnClickSettings", &UIController::OnClickSettings)
        .Method("OnClickCloseSettings", &UIController::OnClickCloseSettings)
        .Method("OnClickShowGuide", &UIController::OnClickShowGuide)
        .Method("OnClickCloseGuide", &UIController::OnClickCloseGuide)
        .Method("OnClickRateUp", &UIController::OnClickRateUp)
        .Method("OnClickExit", &UIController::OnClickExit);
}

void UIController::Start() {
    Settings* settings = Settings::Instanse(Context());
    if (settings && settings->IsFirstTimePlay()) {
        // Cleared as soon as it is seen, so the guide opens by itself only once.
        settings->SetIsFirstTimePlay(false);
        OnClickShowGuide();
    }
    // Sets the badge for the current count; after that each default item spawned refreshes it.
    RefreshAdsCounter();
    EventBus::Of(Context()).OnSpawnDefaultItem.Add(this, [this] { RefreshAdsCounter(); });
}

// Until the adverts are initialised the badge is left as the scene has it.
void UIController::RefreshAdsCounter() {
    const AdsControllerUpd* ads = AdsControllerUpd::Instanse(Context());
    if (!ads || !ads->IsInit) return;
    // The label runs one behind the count: 5 left hides the badge, 4 shows "3", 2 shows "1" and 1
    // shows "Ad". At 0 the badge is shown and keeps its last text.
    const int left = ads->ItemBeforeAdvert();
    if (_adsCounter) _adsCounter->SetActive(left < adsCounterShownBelow);
    if (left >= adsCounterShownBelow || !_textAdsCounter) return;
    if (left == 1) _textAdsCounter->SetText("Ad");
    else if (left > 1) _textAdsCounter->SetText(std::to_string(left - 1));
}

void UIController::ShowActivateButton(Item* item) {
    if (!item) return;
    // The listener keeps a reference that can be tested, not a raw pointer, because the item may
    // be destroyed while the buttons are still up.
    ka::Ref<Item> target = item;
    for (const ka::Ref<ka::Button>& button : {_leftActivateButton, _rightActivateButton})
        if (button)
            button->OnClick.Add(this, [target] {
                if (target) target->Activate();
            });
    SlideY(_leftActivateButtonRT, leftActivateShownY);
    SlideY(_rightActivateButtonRT, rightActivateShownY);
}

// The item passed in is not used. Clear empties the whole click list of both buttons, so a
// listener added there by other code goes as well.
void UIController::HideActivateButton(Item*) {
    for (const ka::Ref<ka::Button>& button : {_leftActivateButton, _rightActivateButton})
        if (button) button->OnClick.Clear();
    SlideY(_leftActivateButtonRT, activateHiddenY);
    SlideY(_rightActivateButtonRT, activateHiddenY);
}

void UIController::ShowFollowButton() { Show(_cameraFollow, true); }

void UIController::OnClickHideFollowButton() { Show(_cameraFollow, false); }

void UIController::OnClick() { EventBus::Of(Context()).OnClick.Invoke(); }

void UIController::OnClickPauseMenu() {
    if (_menuPause) _menuPause->ShowMenu();
}
void UIController::OnClickResume() {
    if (_menuPause) _menuPause->HideMenu();
}
void UIController::OnClickSettings() {
    if (_menuPause) _menuPause->ShowSettings();
}
void UIController::OnClickCloseSettings() {
    if (_menuPause) _menuPause->HideSettings();
}
void UIController::OnClickShowGuide() {
    if (_guide) _guide->ShowGuide();
}
void UIController::OnClickCloseGuide() {
    if (_guide) _guide->HideGuide();
}

// The address comes from data, so it is opened only if it passes the link check; otherwise the
// press does nothing.
void UIController::OnClickRateUp(const std::string& url) {
    if (ka::IsOpenableLink(url)) Context().Get<ka::LinkOpener>().Open(url);
}

void UIController::OnClickExit() {
    // A map opened straight from the command line has no scene changer: go without the fade.
    if (SceneChanger* changer = SceneChanger::Instanse(Context())) changer->ChangeScene("MainMenu");
    else Context().LoadScene("MainMenu");
}

// Changes only the flag and the icon's tint; the speed of time is not touched here.
void UIController::OnClickSlowMotion() {
    _isEnableSlowMo = !_isEnableSlowMo;
    if (_iconSlowMotion) _iconSlowMotion->SetColor(_isEnableSlowMo ? _colorSlowMotion : white);
}

// Only swaps the two buttons, so that the one shown offers the opposite action. Stopping the
// physics is left to other listeners on the click.
void UIController::OnClickPausePhysics() {
    Show(_pauseButton, false);
    Show(_playButton, true);
}

void UIController::OnClickPlayPhysics() {
    Show(_pauseButton, true);
    Show(_playButton, false);
}

// The open and close buttons swap at once, without waiting for the slide to end.
void UIController::OnClickOpenInventory() {
    Show(_openInventory, false);
    Show(_closeInventory, true);
    SlideX(_inventory, inventoryOpenX);
}

void UIController::OnClickCloseInventory() {
    Show(_openInventory, true);
    Show(_closeInventory, false);
    SlideX(_inventory, -inventoryOpenX);
}

void UIController::OnClickOpenInventoryMerge() {
    Show(_openInventoryMerge, false);
    Show(_closeInventoryMerge, true);
    SlideX(_inventoryMerge, inventoryMergeOpenX);
}

void UIController::OnClickCloseInventoryMerge() {
    Show(_openInventoryMerge, true);
    Show(_closeInventoryMerge, false);
    SlideX(_inventoryMerge, -inventoryMergeOpenX);
    // Closing also drops the highlight, so no frame looks chosen when the panel is next opened.
    OnClickSetMerge(nullptr);
}

// Passes over every frame, so at most one object keeps the highlight and the previous one is reset
// without being remembered. Null matches no frame and turns them all white.
void UIController::OnClickSetMerge(ka::Image* frame) {
    for (const ka::Ref<ka::Image>& each : _frameMergeItems)
        if (each) each->SetColor(each.Get() == frame ? _colorCurrentSetItem : white);
}

// Data names a frame by its place in _frameMergeItems. An index outside the list, such as -1,
// clears the highlight.
void UIController::OnClickSetMergeIndex(int index) {
    const bool known = index >= 0 && static_cast<size_t>(index) < _frameMergeItems.size();
    OnClickSetMerge(known ? _frameMergeItems[static_cast<size_t>(index)].Get() : nullptr);
}

}  // namespace game
