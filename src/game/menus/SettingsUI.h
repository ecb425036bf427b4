#pragma once
#include "engine/core/scene/Component.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace game {

// The settings page: general (zoom sensitivity, slow-motion time scale, their reset), video
// (post-processing) and audio (volume) tabs. Every move of a control is stored at once; the time
// scale and post-processing are announced on the bus because the play scene applies them live.
class SettingsUI : public ka::Component {
public:
    void OnClickGeneral();
    void OnClickVideo();
    void OnClickAudio();
    void OnChangeZoomSensativity(float sliderValue);
    void OnChangeTimeScale(float sliderValue);
    void OnChangeSound(float sliderValue);
    void OnClickChangePPToggle(ka::Toggle* ppToggle);
    void OnClickResetGeneralSettings();
    void OnClick();

    static void Declare(ka::Fields<SettingsUI>& f);

protected:
    void Start() override;

private:
    void ShowPage(const ka::Ref<ka::SceneObject>& page);

    ka::Ref<ka::Slider> _zoomlSlider;
    ka::Ref<ka::Slider> _timeScaleSlider;
    ka::Ref<ka::Slider> _soundSlider;
    ka::Ref<ka::Toggle> _ppToggle;
    ka::Ref<ka::SceneObject> _general;
    ka::Ref<ka::SceneObject> _video;
    ka::Ref<ka::SceneObject> _audio;
};

}  // namespace game
