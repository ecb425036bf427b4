/*
 * Keeps the player's choices in the key-value store and hands them to the rest of the game. Awake
 * claims the engine's single slot, and Start then fills the three numeric caches from the store.
 * Each numeric setter cleans its value, stores and saves it, then updates the cache, so getters
 * need no store access. The two switches have no cache and are read from the store each time.
 */
#include "game/core/Settings.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/FieldRange.h"
#include "engine/core/Finite.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/SingleInstance.h"

namespace game {
namespace {
// These strings name the stored entries: with one changed, the value a player saved under the old
// name is no longer found.
constexpr const char* firstTimeKey = "FIRSTTIME";
constexpr const char* zoomKey = "ZOOMSENSATIVITY";
constexpr const char* scaleTimeKey = "SCALETIME";
constexpr const char* soundKey = "SOUND";
constexpr const char* postProcessingKey = "PP";

// What each numeric setting may be; the sliders stay inside these, a damaged or edited file may not.
constexpr ka::FieldRange zoomRange{0.0f, 1000.0f};
constexpr ka::FieldRange scaleTimeRange{0.0f, 1.0f};
constexpr ka::FieldRange soundRange{0.0f, 1.0f};

// A value from a slider or code: NaN keeps the current one, others are brought into range.
float Sanitised(float value, float current, ka::FieldRange range) { return ka::ClampFinite(value, range.min, range.max, current); }

}  // namespace

ka::KeyValueStore& Settings::Store() const { return Context().Get<ka::KeyValueStore>(); }

void Settings::Declare(ka::Fields<Settings>& f) {
    f.Field("StartZoomSensativity", &Settings::StartZoomSensativity)
        .Field("StartScaleTime", &Settings::StartScaleTime)
        .Field("StartSound", &Settings::StartSound)
        .Field("StartPostProcessing", &Settings::StartPostProcessing)
        .State("_cachedSound", &Settings::_cachedSound)
        .State("_cachedScaleTime", &Settings::_cachedScaleTime)
        .State("_cachedZoomSensativity", &Settings::_cachedZoomSensativity)
        // What the settings screen's sliders and toggle call.
        .Method("SetZoomSensativity", &Settings::SetZoomSensativity)
        .Method("SetScaleTime", &Settings::SetScaleTime)
        .Method("SetSound", &Settings::SetSound)
        .Method("SetPostProcessing", &Settings::SetPostProcessing)
        // Scenarios that record or look at play mark the player as returning: the first-run guide
        // would cover the screen.
        .Method("SetIsFirstTimePlay", &Settings::SetIsFirstTimePlay);
}

Settings* Settings::Instanse(ka::Engine& engine) { return SingleInstance<Settings>(engine); }

// Static, so a caller needs no instance: a scene run without settings still has sound.
float Settings::PlayerVolume(ka::Engine& engine) {
    const Settings* settings = Instanse(engine);
    return settings ? settings->Sound() : 1.0f;
}

void Settings::Awake() { TakeSingleInstance(*this); }

void Settings::Start() {
    // A copy that lost the slot in Awake has no use for the cache. Until the serving one has
    // passed this point, a fresh instance's caches are 0, so PlayerVolume would return 0.
    if (Instanse(Context()) != this) return;
    _cachedZoomSensativity = Store().GetFloatInRange(zoomKey, StartZoomSensativity, zoomRange);
    _cachedSound = Store().GetFloatInRange(soundKey, StartSound, soundRange);
    _cachedScaleTime = Store().GetFloatInRange(scaleTimeKey, StartScaleTime, scaleTimeRange);
}

void Settings::OnDestroy() { ReleaseSingleInstance(*this); }

// With nothing stored yet the default of 1 makes the player a first-timer.
bool Settings::IsFirstTimePlay() const { return Store().GetInt(firstTimeKey, 1) != 0; }

void Settings::SetIsFirstTimePlay(bool value) {
    Store().SetInt(firstTimeKey, value ? 1 : 0);
    Store().Save();
}

void Settings::SetZoomSensativity(float value) {
    // Cleaned before anything else so that store and cache receive the same number: 1500 becomes
    // 1000, and NaN leaves the current value.
    value = Sanitised(value, _cachedZoomSensativity, zoomRange);
    Store().SetFloat(zoomKey, value);
    Store().Save();
    _cachedZoomSensativity = value;
}

// This raises no event: a Game already in slow motion takes up the new scale when
// OnChangeScaleTime is raised.
void Settings::SetScaleTime(float value) {
    value = Sanitised(value, _cachedScaleTime, scaleTimeRange);
    Store().SetFloat(scaleTimeKey, value);
    Store().Save();
    _cachedScaleTime = value;
}

// Heard from the next sound on, since AudioController asks for the volume at each play.
void Settings::SetSound(float value) {
    value = Sanitised(value, _cachedSound, soundRange);
    Store().SetFloat(soundKey, value);
    Store().Save();
    _cachedSound = value;
}

// StartPostProcessing counts only until a choice has been stored.
bool Settings::PostProcessing() const { return Store().GetInt(postProcessingKey, StartPostProcessing ? 1 : 0) != 0; }

// The camera is not touched here; Game copies the switch to it when OnChangePP is raised.
void Settings::SetPostProcessing(bool value) {
    Store().SetInt(postProcessingKey, value ? 1 : 0);
    Store().Save();
}

}  // namespace game
