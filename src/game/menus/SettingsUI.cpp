/*
 * Links the controls of the settings page to the Settings instance in both directions. Start
 * copies the stored values into the controls and then subscribes; from there a moved control runs
 * its handler, which writes to Settings and, for the time scale and post-processing, invokes a bus
 * event afterwards. The reset writes to Settings first and then moves the sliders, which brings it
 * through the same handlers. The writing handlers look Settings up at each call and do nothing
 * without it.
 */
#include "game/menus/SettingsUI.h"

#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "game/core/EventBus.h"
#include "game/core/Settings.h"

namespace game {

void SettingsUI::Declare(ka::Fields<SettingsUI>& f) {
    f.Field("_zoomlSlider", &SettingsUI::_zoomlSlider)
        .Field("_timeScaleSlider", &SettingsUI::_timeScaleSlider)
        .Field("_soundSlider", &SettingsUI::_soundSlider)
        .Field("_ppToggle", &SettingsUI::_ppToggle)
        .Field("_general", &SettingsUI::_general)
        .Field("_video", &SettingsUI::_video)
        .Field("_audio", &SettingsUI::_audio)
        .Method("OnClickGeneral", &SettingsUI::OnClickGeneral)
        .Method("OnClickVideo", &SettingsUI::OnClickVideo)
        .Method("OnClickAudio", &SettingsUI::OnClickAudio)
        .Method("OnClickResetGeneralSettings", &SettingsUI::OnClickResetGeneralSettings)
        .Method("OnClick", &SettingsUI::OnClick);
}

// The stored values are shown first and the listeners come after, so that showing them writes
// nothing back and announces nothing.
void SettingsUI::Start() {
    Settings* settings = Settings::Instanse(Context());
    // Without Settings no listener is added either, so the controls stay unconnected.
    if (!settings) return;
    if (_zoomlSlider) _zoomlSlider->SetValueWithoutNotify(settings->ZoomSensativity());
    if (_timeScaleSlider) _timeScaleSlider->SetValueWithoutNotify(settings->ScaleTime());
    if (_soundSlider) _soundSlider->SetValueWithoutNotify(settings->Sound());
    if (_ppToggle) _ppToggle->SetIsOnWithoutNotify(settings->PostProcessing());

    if (_zoomlSlider) _zoomlSlider->OnValueChanged.Add(this, [this](float v) { OnChangeZoomSensativity(v); });
    if (_timeScaleSlider) _timeScaleSlider->OnValueChanged.Add(this, [this](float v) { OnChangeTimeScale(v); });
    if (_soundSlider) _soundSlider->OnValueChanged.Add(this, [this](float v) { OnChangeSound(v); });
    if (_ppToggle) _ppToggle->OnValueChanged.Add(this, [this](bool) { OnClickChangePPToggle(_ppToggle.Get()); });
}

// Compares object pointers, so the page passed in goes active and the other two inactive; unset
// pages are skipped. A null `page` matches none of the set ones and hides them all.
void SettingsUI::ShowPage(const ka::Ref<ka::SceneObject>& page) {
    for (const ka::Ref<ka::SceneObject>* each : {&_general, &_video, &_audio})
        if (*each) (*each)->SetActive(each->Get() == page.Get());
}

void SettingsUI::OnClickGeneral() { ShowPage(_general); }
void SettingsUI::OnClickVideo() { ShowPage(_video); }
void SettingsUI::OnClickAudio() { ShowPage(_audio); }

void SettingsUI::OnChangeZoomSensativity(float sliderValue) {
    if (Settings* settings = Settings::Instanse(Context())) settings->SetZoomSensativity(sliderValue);
}

void SettingsUI::OnChangeTimeScale(float sliderValue) {
    Settings* settings = Settings::Instanse(Context());
    if (!settings) return;
    settings->SetScaleTime(sliderValue);
    // Comes after the store, so a listener that reads Settings during the call finds the new
    // scale.
    EventBus::Of(Context()).OnChangeScaleTime.Invoke();
}

void SettingsUI::OnChangeSound(float sliderValue) {
    if (Settings* settings = Settings::Instanse(Context())) settings->SetSound(sliderValue);
}

// The toggle's own state counts, whatever the caller passes.
void SettingsUI::OnClickChangePPToggle(ka::Toggle*) {
    Settings* settings = Settings::Instanse(Context());
    // The toggle is read below, so it is needed as much as Settings is.
    if (!settings || !_ppToggle) return;
    settings->SetPostProcessing(_ppToggle->IsOn());
    EventBus::Of(Context()).OnChangePP.Invoke();
}

// The sliders' own listeners store the defaults a second time and announce the time scale, but
// only where the shown value moves: a reset that changes nothing announces nothing.
void SettingsUI::OnClickResetGeneralSettings() {
    // Only the two values of the general tab go back; sound and post-processing keep theirs.
    Settings* settings = Settings::Instanse(Context());
    if (!settings) return;
    settings->SetZoomSensativity(settings->StartZoomSensativity);
    settings->SetScaleTime(settings->StartScaleTime);
    // SetValue runs the listeners, unlike the silent setter used in Start. The value is read back
    // from Settings, so the slider shows what is really stored.
    if (_zoomlSlider) _zoomlSlider->SetValue(settings->ZoomSensativity());
    if (_timeScaleSlider) _timeScaleSlider->SetValue(settings->ScaleTime());
}

void SettingsUI::OnClick() { EventBus::Of(Context()).OnClick.Invoke(); }

}  // namespace game
