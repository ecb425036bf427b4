/*
 * Plays a controller's states and writes their curves into component fields on each update.
 * SetController starts every layer in its default state, CrossFade moves one layer to another
 * state through Enter, and Update has Advance move each layer's clock and set its fields. Curves
 * are bound to fields by Tracks the first time a state plays, and the result is kept until the
 * controller is replaced.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/reflection/LoadError.h"
#include "engine/core/Log.h"
#include "engine/core/reflection/Register.h"

namespace ka {

void Animator::Declare(Fields<Animator>& f) {
    f.Field("Controller", &Animator::Controller).Field("UpdateMode", &Animator::UpdateMode);
}

void Animator::Awake() {
    // A controller already set from code is kept, even if the field names another.
    if (Controller.empty() || _controller) return;
    try {
        SetController(Context().Assets().Load<AnimatorController>(Controller));
    } catch (const LoadError& e) {
        // With no controller there are no layers, so the later updates do nothing.
        LogError(e.what());
    }
}

// Layers and tracks hold plain pointers into the controller, which _controller keeps alive. Both
// lists must be emptied whenever it changes, or they would point into the old one. Passing null
// stops the animation and leaves the fields at their last values.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _tracks.clear();
    _layers.clear();
    if (!_controller) return;
    for (const auto& layer : _controller->Layers()) {
        Playback& playback = _layers.emplace_back();
        playback.layer = &layer;
        Enter(playback, layer.states[static_cast<size_t>(layer.defaultState)], 0);
    }
}

void Animator::Enter(Playback& playback, const AnimatorController::State& state, double fadeDuration) {
    playback.state = &state;
    playback.elapsed = 0;
    playback.fadeElapsed = 0;
    playback.fadeDuration = fadeDuration;
    // Taken at the next update, so the values the blend starts from are the ones really there.
    playback.snapshotPending = fadeDuration > 0;
}

// Naming the state already playing restarts it. For a 2 second clip at speed 2 the state's length
// is 1 second, so a normalizedDuration of 0.25 fades for 0.25 seconds. Negative durations count as
// 0, which switches without a blend.
void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer) {
    for (size_t i = 0; i < _layers.size(); ++i) {
        if (layer >= 0 && static_cast<size_t>(layer) != i) continue;
        if (const auto* state = _layers[i].layer->FindState(stateName)) {
            Enter(_layers[i], *state, std::max(0.0f, normalizedDuration) * state->Length());
            return;
        }
    }
    LogWarning("animator on " + Quoted(Object().Path()) + " has no state " + Quoted(stateName));
}

std::string Animator::GetCurrentStateName(int layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= _layers.size()) return {};
    return _layers[static_cast<size_t>(layer)].state->name;
}

bool Animator::IsInTransition(int layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= _layers.size()) return false;
    const Playback& p = _layers[static_cast<size_t>(layer)];
    return p.snapshotPending || p.fadeElapsed < p.fadeDuration;
}

// The reference lasts only until another state is bound, since _tracks may then move its contents.
// Curves that fail to bind are left out, with one warning, and are not tried again for this
// controller.
const std::vector<Animator::Track>& Animator::Tracks(const AnimatorController::State& state) {
    for (const auto& [bound, tracks] : _tracks)
        if (bound == &state) return tracks;
    std::vector<Track> tracks;
    for (const auto& curve : state.clip->Curves()) {
        std::string error;
        if (auto field = FloatField::Bind(Object(), curve.path, curve.component, curve.field, error))
            tracks.push_back({*field, &curve.curve});
        else
            LogWarning("animator on " + Quoted(Object().Path()) + ", state " + Quoted(state.name) + ": " + error);
    }
    return _tracks.emplace_back(&state, std::move(tracks)).second;
}

void Animator::Advance(Playback& playback, double dt) {
    const std::vector<Track>& tracks = Tracks(*playback.state);
    // Must read the fields before the loop below writes them. The values follow the new state's
    // tracks, index for index.
    if (playback.snapshotPending) {
        playback.snapshotPending = false;
        playback.from.clear();
        for (const Track& track : tracks) playback.from.push_back(track.field.Get());
    }
    // Speed scales the clip's clock but not the fade's, because CrossFade's duration already
    // allows for speed.
    playback.elapsed += dt * playback.state->speed;
    playback.fadeElapsed += dt;
    const float clipTime = playback.state->clip->ClipTime(playback.elapsed);
    const bool fading = playback.fadeElapsed < playback.fadeDuration;
    const float weight = fading ? static_cast<float>(playback.fadeElapsed / playback.fadeDuration) : 1.0f;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const float target = tracks[i].curve->Evaluate(clipTime);
        // With 0.1 of a 0.25 second fade gone the weight is 0.4, so a field going from 10 to a
        // target of 20 is set to 14.
        tracks[i].field.Set(fading ? playback.from[i] + (target - playback.from[i]) * weight : target);
    }
}

void Animator::Update() {
    const double dt = UpdateMode == AnimatorUpdateMode::UnscaledTime ? Context().Time().UnscaledDeltaTime() : Context().Time().DeltaTime();
    // Layer order matters: a later layer that starts a blend snapshots what the earlier ones have
    // just written.
    for (Playback& playback : _layers) Advance(playback, dt);
}

}  // namespace ka
