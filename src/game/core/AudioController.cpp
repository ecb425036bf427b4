/*
 * Plays the interface sounds in answer to bus events. Awake claims the engine's single slot, notes
 * each source's own pitch and subscribes; after that the events drive PlaySound, and OnDestroy
 * gives the slot back.
 */
#include "game/core/AudioController.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "game/core/EventBus.h"
#include "game/core/Settings.h"
#include "game/core/SingleInstance.h"

namespace game {

void AudioController::Declare(ka::Fields<AudioController>& f) {
    f.Field("_click", &AudioController::_click)
        .Field("_spawnDelete", &AudioController::_spawnDelete)
        .State("_cachedPitchClick", &AudioController::_cachedPitchClick)
        .State("_cachedPitchSpawnDelete", &AudioController::_cachedPitchSpawnDelete);
}

AudioController* AudioController::Instase(ka::Engine& engine) { return SingleInstance<AudioController>(engine); }

void AudioController::Awake() {
    // A copy that loses the slot must not subscribe, or one event would be played by two
    // controllers.
    if (!TakeSingleInstance(*this)) return;
    // PlaySound overwrites the source's pitch, so it needs this saved base: lifting the current
    // pitch would raise it further at each play.
    if (_click) _cachedPitchClick = _click->Pitch;
    if (_spawnDelete) _cachedPitchSpawnDelete = _spawnDelete->Pitch;
    EventBus& bus = EventBus::Of(Context());
    bus.OnClick.Add(this, [this] { PlaySound(_click, _cachedPitchClick); });
    bus.OnSpawnItem.Add(this, [this] { PlaySound(_spawnDelete, _cachedPitchSpawnDelete); });
    bus.OnDelete.Add(this, [this] { PlaySound(_spawnDelete, _cachedPitchSpawnDelete); });
}

void AudioController::OnDestroy() { ReleaseSingleInstance(*this); }

void AudioController::PlaySound(const ka::Ref<ka::AudioSource>& source, float basePitch) {
    if (!source) return;
    // Read now, not cached: a slider moved a moment ago counts for this very sound.
    source->Volume = Settings::PlayerVolume(Context());
    // With a base of 1 and a random value of 0.5 this gives 1 + 0.09 + 0.5 * 0.06 = 1.12.
    source->Pitch = basePitch + MinPitchLift + Context().Rng().Value() * (MaxPitchLift - MinPitchLift);
    source->PlayOneShot(source->Clip);
}

}  // namespace game
