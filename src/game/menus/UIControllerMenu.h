#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/scene/Component.h"
#include "engine/core/time/Routine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

// The main menu: the loading animation on the first visit of a run, the left panel's buttons and
// the right panel that slides in with the map picker or the settings page.
class UIControllerMenu : public ka::Component {
public:
    // Anchored y of the right panel's pages: resting out of sight above, shown, and leaving below.
    static constexpr float PageRestY = 1200;
    static constexpr float MapPickerShownY = -85;
    static constexpr float SettingsShownY = -110;
    static constexpr float PageGoneY = -1200;
    static constexpr float PanelTime = 0.25f;
    static constexpr float LoadedCameraY = 4.5f;
    static constexpr float LoadingFadeTime = 0.5f;

    void OnClickPlay();
    void OnClickSettings();
    void OnClickCloseRightPanel();
    void OnClickMap(const std::string& sceneName);
    void OnClickRateUp(const std::string& url);
    void OnClick();

    static void Declare(ka::Fields<UIControllerMenu>& f);

protected:
    void Start() override;

private:
    ka::Routine Loading();
    ka::Routine ShowCloseButtonAfter(float seconds);
    // Brings `page` in; the other page, if shown, leaves first.
    void OpenPage(ka::RectTransform* page, float shownY, bool& isOpen, ka::RectTransform* other, bool& isOtherOpen);
    void SlidePageOut(ka::RectTransform* page);
    void ShowCloseButton(bool shown);
    void ShowCloseButtonLater();

    ka::Ref<ka::SceneObject> _rightPanelGO;
    ka::Ref<ka::SceneObject> _leftPanelGO;
    ka::Ref<ka::Image> _fadeRightPanel;
    ka::Color _fadeColorRightPanel{0, 0, 0, 0.6f};
    ka::Ref<ka::RectTransform> _mapPicker;
    ka::Ref<ka::RectTransform> _settings;
    ka::Ref<ka::SceneObject> _closeButton;
    float _loadingTime = 1.5f;
    ka::Ref<ka::SceneObject> _loadingGO;
    ka::Ref<ka::Image> _pointerLoad;
    ka::Ref<ka::Text> _loadingText;
    ka::Ref<ka::Image> _loadingBackground;
    glm::vec3 _startCameraLoading{0, -6, -10};
    ka::Ref<ka::Camera> _camera;
    bool _isRightPanelOpen = false;
    bool _isOpenSettings = false;
    bool _isOpenMapPicker = false;
    ka::RoutineHandle _closeButtonRoutine;
};

}  // namespace game
