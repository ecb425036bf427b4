#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace ka {

class AssetDatabase;

// The states of an animator, read from assets/anim/<Name>.controller.json:
//   {"layers": [{"name": "Base", "default": "Idle",
//                "states": [{"name": "Idle", "clip": "HumanIdle", "speed": 1}, ...]}]}
// Clips are named without folder or extension (assets/anim/HumanIdle.clip.json). Later layers
// write after earlier ones, so a field both drive follows the later layer.
class AnimatorController {
public:
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1;
        // How long one pass of the state takes in (scaled or unscaled) seconds.
        float Length() const;
    };
    struct Layer {
        std::string name;
        std::vector<State> states;
        int defaultState = 0;
        const State* FindState(std::string_view stateName) const;
    };

    using ClipSource = std::function<std::shared_ptr<const AnimationClip>(const std::string& clipName)>;

    // Clips are fetched by name through `clips` (which throws for a clip it cannot give); throws
    // LoadError naming `file` and where in it.
    static AnimatorController FromJson(const nlohmann::json& json, const std::string& file, const ClipSource& clips);
    // "Human" -> anim/Human.controller.json, its clips from the same database; throws LoadError for a
    // missing or bad file.
    static std::shared_ptr<const AnimatorController> LoadAsset(AssetDatabase& assets, const std::string& name);

    const std::vector<Layer>& Layers() const { return _layers; }

private:
    std::vector<Layer> _layers;
};

}  // namespace ka
