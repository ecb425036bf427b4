/*
 * Drives the main menu's panels and its loading sequence. Start asks SceneChanger whether this is
 * the first visit and, if so, runs Loading, which fills the pointer, fades the loading graphics,
 * raises the camera and then swaps the loading object for the left panel. The play and settings
 * buttons both go through OpenPage, which leaves exactly one page flag set, and closing clears
 * both along with the panel's own flag. The close button comes late, by a routine whose handle is
 * kept so that a newer request can stop it.
 */
#include "game/menus/UIControllerMenu.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/reflection/FieldRange.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/platform/LinkOpener.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventBus.h"
#include "game/menus/SceneChanger.h"
#include "game/ui/UiTweens.h"

namespace game {
namespace {
const ka::Color clear{0, 0, 0, 0};

// An unset reference is passed over, so callers need no test of their own.
void Show(const ka::Ref<ka::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void UIControllerMenu::Declare(ka::Fields<UIControllerMenu>& f) {
    f.Field("_rightPanelGO", &UIControllerMenu::_rightPanelGO)
        .Field("_leftPanelGO", &UIControllerMenu::_leftPanelGO)
        .Field("_fadeRightPanel", &UIControllerMenu::_fadeRightPanel)
        .Field("_fadeColorRightPanel", &UIControllerMenu::_fadeColorRightPanel)
        .Field("_mapPicker", &UIControllerMenu::_mapPicker)
        .Field("_settings", &UIControllerMenu::_settings)
        .Field("_closeButton", &UIControllerMenu::_closeButton)
        .Field("_loadingTime", &UIControllerMenu::_loadingTime, ka::FieldRange{0.0f, 60.0f})
        .Field("_loadingGO", &UIControllerMenu::_loadingGO)
        .Field("_pointerLoad", &UIControllerMenu::_pointerLoad)
        .Field("_loadingText", &UIControllerMenu::_loadingText)
        .Field("_loadingBackground", &UIControllerMenu::_loadingBackground)
        .Field("_startCameraLoading", &UIControllerMenu::_startCameraLoading)
        .Field("_camera", &UIControllerMenu::_camera)
        .State("_isRightPanelOpen", &UIControllerMenu::_isRightPanelOpen)
        .State("_isOpenSettings", &UIControllerMenu::_isOpenSettings)
        .State("_isOpenMapPicker", &UIControllerMenu::_isOpenMapPicker)
        .Method("OnClickPlay", &UIControllerMenu::OnClickPlay)
        .Method("OnClickSettings", &UIControllerMenu::OnClickSettings)
        .Method("OnClickCloseRightPanel", &UIControllerMenu::OnClickCloseRightPanel)
        .Method("OnClickMap", &UIControllerMenu::OnClickMap, ka::NamesAScene)
        .Method("OnClickRateUp", &UIControllerMenu::OnClickRateUp)
        .Method("OnClick", &UIControllerMenu::OnClick);
}

// The loading animation belongs to the first visit of a run; later visits show the menu as it
// is laid out.
void UIControllerMenu::Start() {
    SceneChanger* changer = SceneChanger::Instanse(Context());
    // The flag lives in SceneChanger, which outlives the scenes, so a return from a map finds it
    // false. Without a SceneChanger the animation is skipped as well.
    if (!changer || !changer->IsFirstOpenMainMenu) return;
    changer->IsFirstOpenMainMenu = false;
    if (_camera) _camera->Object().GetTransform().SetPosition(_startCameraLoading);
    Show(_loadingGO, true);
    Show(_leftPanelGO, false);
    StartRoutine(Loading());
}

ka::Routine UIControllerMenu::Loading() {
    float elapsed = 0;
    if (_pointerLoad) _pointerLoad->SetFillAmount(0);
    // A loading time of zero never enters the loop, which also keeps the division below from
    // dividing by zero.
    while (elapsed < _loadingTime) {
        elapsed += Context().Time().DeltaTime();
        // With 1.5 seconds to load, 0.75 elapsed gives a fill of 0.5. The last frame usually
        // overshoots, say 1.51 / 1.5, and the cap holds it at 1.
        if (_pointerLoad) _pointerLoad->SetFillAmount(std::min(1.0f, elapsed / _loadingTime));
        co_await ka::NextFrame();
    }
    for (ka::Graphic* graphic : {static_cast<ka::Graphic*>(_loadingText.Get()), static_cast<ka::Graphic*>(_loadingBackground.Get()),
                                 static_cast<ka::Graphic*>(_pointerLoad.Get())})
        if (graphic) UiTweens::Colour(*graphic, clear, LoadingFadeTime);
    // Shared by both endings: run at once when there is no camera, otherwise when the camera
    // arrives.
    auto done = [this] {
        Show(_loadingGO, false);
        Show(_leftPanelGO, true);
    };
    if (!_camera) {
        done();
        co_return;
    }
    ka::Transform& camera = _camera->Object().GetTransform();
    // Only the height is tweened; x and z are read again at each step and written back. From the
    // default start the camera rises from -6 to 4.5 and keeps x at 0 and z at -10.
    ka::Tweens::To(
        _camera->Object(), [&camera] { return camera.Position().y; },
        [&camera](float y) {
            glm::vec3 p = camera.Position();
            p.y = y;
            camera.SetPosition(p);
        },
        LoadedCameraY, LoadingFadeTime)
        .OnComplete(done);
}

ka::Routine UIControllerMenu::ShowCloseButtonAfter(float seconds) {
    co_await ka::Wait(seconds);
    if (_isRightPanelOpen) ShowCloseButton(true);
}

// Stops a pending delayed show first; otherwise a button hidden now would reappear when that wait
// ran out.
void UIControllerMenu::ShowCloseButton(bool shown) {
    StopRoutine(_closeButtonRoutine);
    Show(_closeButton, shown);
}

// A close that comes before the button is due again keeps it hidden.
void UIControllerMenu::ShowCloseButtonLater() {
    // Restarts the wait, so of two calls close together only the later one brings the button.
    StopRoutine(_closeButtonRoutine);
    _closeButtonRoutine = StartRoutine(ShowCloseButtonAfter(PanelTime));
}

// Once below at -1200 the page is put straight back to 1200, so its next opening comes from above
// again. Both heights are out of sight, which hides the jump.
void UIControllerMenu::SlidePageOut(ka::RectTransform* page) {
    if (!page) return;
    UiTweens::SlideY(*page, PageGoneY).OnComplete([page] {
        glm::vec2 p = page->AnchoredPosition();
        p.y = PageRestY;
        page->SetAnchoredPosition(p);
    });
}

// The flags come by reference so that one body serves both buttons with the roles exchanged.
// Pressing the button of the page already open passes both conditions by and only repeats the
// slide to the height it has.
void UIControllerMenu::OpenPage(ka::RectTransform* page, float shownY, bool& isOpen, ka::RectTransform* other, bool& isOtherOpen) {
    if (isOtherOpen) {
        isOtherOpen = false;
        ShowCloseButton(false);
        ShowCloseButtonLater();
        SlidePageOut(other);
    }
    // A page flag is set only while the panel is open, so a call that swapped pages above does not
    // enter here, and the close button's wait is started once.
    if (!_isRightPanelOpen) {
        _isRightPanelOpen = true;
        Show(_rightPanelGO, true);
        if (_fadeRightPanel) UiTweens::Colour(*_fadeRightPanel, _fadeColorRightPanel, PanelTime);
        ShowCloseButtonLater();
    }
    if (page) UiTweens::SlideY(*page, shownY);
    isOpen = true;
}

void UIControllerMenu::OnClickPlay() {
    OpenPage(_mapPicker.Get(), MapPickerShownY, _isOpenMapPicker, _settings.Get(), _isOpenSettings);
}

void UIControllerMenu::OnClickSettings() {
    OpenPage(_settings.Get(), SettingsShownY, _isOpenSettings, _mapPicker.Get(), _isOpenMapPicker);
}

void UIControllerMenu::OnClickCloseRightPanel() {
    _isRightPanelOpen = false;
    ShowCloseButton(false);
    // The pairs hold pointers to the flags, so clearing one through `isOpen` changes the member
    // itself and not a copy.
    for (auto [page, isOpen] : {std::pair{_settings.Get(), &_isOpenSettings}, std::pair{_mapPicker.Get(), &_isOpenMapPicker}}) {
        if (!*isOpen) continue;
        *isOpen = false;
        SlidePageOut(page);
    }
    if (!_fadeRightPanel) {
        Show(_rightPanelGO, false);
        return;
    }
    // The panel's object goes inactive only after the fade, since hiding it sooner would cut the
    // fade off.
    UiTweens::Colour(*_fadeRightPanel, clear, PanelTime).OnComplete([this] { Show(_rightPanelGO, false); });
}

void UIControllerMenu::OnClickMap(const std::string& sceneName) {
    // ChangeScene ignores calls while a change is running, so a double tap on a map loads one
    // scene.
    if (SceneChanger* changer = SceneChanger::Instanse(Context())) changer->ChangeScene(sceneName);
}

void UIControllerMenu::OnClickRateUp(const std::string& url) { Context().Get<ka::LinkOpener>().Open(url); }

void UIControllerMenu::OnClick() { EventBus::Of(Context()).OnClick.Invoke(); }

}  // namespace game
