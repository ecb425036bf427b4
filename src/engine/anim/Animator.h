#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/FloatField.h"
#include "engine/core/scene/Component.h"
#include "engine/core/reflection/EnumNames.h"

namespace ka {

enum class AnimatorUpdateMode {
    Normal,        // game time: slow motion slows the animation too
    UnscaledTime,  // real time, for interface animation that ignores slow motion
};

template <>
struct EnumNames<AnimatorUpdateMode> {
    static constexpr std::array<std::pair<AnimatorUpdateMode, const char*>, 2> Values{
        {{AnimatorUpdateMode::Normal, "Normal"}, {AnimatorUpdateMode::UnscaledTime, "UnscaledTime"}}};
};

// A state machine of named states per layer; each state plays a clip whose curves drive float
// fields of components on this object or below it. States change only when asked (CrossFade).
class Animator : public Component {
public:
    std::string Controller;  // assets/anim/<Controller>.controller.json
    AnimatorUpdateMode UpdateMode = AnimatorUpdateMode::Normal;

    static void Declare(Fields<Animator>& f);

    // For states built in code; replaces whatever the Controller field named.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // Blends from the fields' current values into the named state over `normalizedDuration` of
    // that state's length. `layer` -1 means the first layer that has the state. An unknown state
    // changes nothing. The state counts as current at once, while the blend runs.
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1);
    std::string GetCurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view stateName, int layer = 0) const { return GetCurrentStateName(layer) == stateName; }
    bool IsInTransition(int layer = 0) const;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Track {
        FloatField field;
        const AnimationCurve* curve;
    };
    struct Playback {
        const AnimatorController::Layer* layer = nullptr;
        const AnimatorController::State* state = nullptr;
        double elapsed = 0;  // state time, speed applied
        double fadeElapsed = 0;
        double fadeDuration = 0;
        bool snapshotPending = false;
        std::vector<float> from;  // field values when the blend began, one per track
    };

    void Enter(Playback& playback, const AnimatorController::State& state, double fadeDuration);
    void Advance(Playback& playback, double dt);
    const std::vector<Track>& Tracks(const AnimatorController::State& state);

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<Playback> _layers;
    // Bound on first use, once every component of the object exists.
    std::vector<std::pair<const AnimatorController::State*, std::vector<Track>>> _tracks;
};

}  // namespace ka
