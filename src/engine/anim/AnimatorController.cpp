/*
 * Builds an animator's layers and states from JSON and answers lookups of states by name.
 * LoadAsset reads the file and passes FromJson a function that fetches clips from the same asset
 * database, so loading a controller loads its clips too. FromJson leaves each layer with at least
 * one state, unique state names and a valid default, which Animator uses without checking again.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/assets/AssetDatabase.h"
#include "engine/data/JsonFile.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/assets/JsonLimits.h"
#include "engine/core/reflection/LoadError.h"

namespace ka {

// A 2 second clip at speed 0.5 takes 4 seconds. Speed 0 would divide by zero, so it gives the
// clip's own length, and a crossfade into such a state still has a finite duration.
float AnimatorController::State::Length() const {
    const float rate = std::abs(speed);
    return rate > 0 ? clip->Length() / rate : clip->Length();
}

// The pointer leads into states and is valid only while that vector is unchanged; null means no
// such name.
const AnimatorController::State* AnimatorController::Layer::FindState(std::string_view stateName) const {
    for (const State& state : states)
        if (state.name == stateName) return &state;
    return nullptr;
}

AnimatorController AnimatorController::FromJson(const nlohmann::json& json, const std::string& file,
                                                const ClipSource& clips) {
    auto text = [&](const nlohmann::json& object, const char* key, const std::string& where) {
        const auto it = object.find(key);
        if (it == object.end() || !it->is_string())
            throw LoadError(file, where.empty() ? key : where + "." + key, "expected a string");
        return it->get<std::string>();
    };
    const auto layers = json.is_object() ? json.find("layers") : json.end();
    // The object test comes first, so the iterator is looked at only when it belongs to an object.
    if (!json.is_object() || layers == json.end() || !layers->is_array() || layers->empty())
        throw LoadError(file, "layers", "expected a list of layers");
    AnimatorController controller;
    for (size_t l = 0; l < layers->size(); ++l) {
        const nlohmann::json& lj = (*layers)[l];
        const std::string where = "layers[" + std::to_string(l) + "]";
        if (!lj.is_object()) throw LoadError(file, where, "expected an object");
        Layer layer;
        layer.name = text(lj, "name", where);
        const auto states = lj.find("states");
        if (states == lj.end() || !states->is_array() || states->empty())
            throw LoadError(file, where + ".states", "expected a list of states");
        for (size_t s = 0; s < states->size(); ++s) {
            const nlohmann::json& sj = (*states)[s];
            const std::string at = where + ".states[" + std::to_string(s) + "]";
            if (!sj.is_object()) throw LoadError(file, at, "expected an object");
            State state;
            state.name = text(sj, "name", at);
            // FindState returns the first match, so a second state of the same name could never be
            // reached. The check runs before the new state is added, or it would find itself.
            if (layer.FindState(state.name)) throw LoadError(file, at, "a second state named " + Quoted(state.name));
            state.clip = clips(text(sj, "clip", at));
            if (const auto speed = sj.find("speed"); speed != sj.end()) {
                // Speed 0 is allowed and holds the state at the start of its clip.
                if (!ReadFinite(*speed, state.speed) || state.speed < 0)
                    throw LoadError(file, at + ".speed", "expected a finite number of at least 0");
            }
            layer.states.push_back(std::move(state));
        }
        const std::string defaultName = text(lj, "default", where);
        const State* found = layer.FindState(defaultName);
        if (!found) throw LoadError(file, where + ".default", "no state named " + Quoted(defaultName));
        // The distance from the first element is the index, 2 for the third state. Unlike the
        // pointer, it stays right if the layer is copied.
        layer.defaultState = static_cast<int>(found - layer.states.data());
        controller._layers.push_back(std::move(layer));
    }
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::LoadAsset(AssetDatabase& assets, const std::string& name) {
    const std::string file = "anim/" + name + ".controller.json";
    // The lambda refers to assets without owning it, which is enough because FromJson uses it only
    // during the call. The finished controller is shared as const, so the pointers animators keep
    // to its layers and states stay valid while they hold it.
    return std::make_shared<const AnimatorController>(FromJson(
        LoadJsonAsset(assets.Roots(), file), file, [&assets](const std::string& clip) { return assets.Load<AnimationClip>(clip); }));
}

}  // namespace ka
