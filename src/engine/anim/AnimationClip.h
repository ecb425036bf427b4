#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace ka {

class AssetDatabase;

// Keyframed float curves on named fields, read from assets/anim/<Name>.clip.json:
//   {"length": 1, "loop": true,
//    "curves": [{"path": "Body/TopLeg", "component": "Muscle", "field": "TargetAngle",
//                "interpolation": "smooth", "keys": [[0, 10], [0.5, -10], [1, 10]]}]}
// "path" is relative to the animator's object ("" for the object itself); "interpolation" is
// "linear" (the default) or "smooth".
class AnimationClip {
public:
    struct Curve {
        std::string path;
        std::string component;
        std::string field;
        AnimationCurve curve;
    };

    // Throws LoadError naming `file` and where in it.
    static AnimationClip FromJson(const nlohmann::json& json, const std::string& file);
    // "HumanIdle" -> anim/HumanIdle.clip.json; throws LoadError for a missing or bad file.
    static std::shared_ptr<const AnimationClip> LoadAsset(AssetDatabase& assets, const std::string& name);

    float Length() const { return _length; }
    bool Loop() const { return _loop; }
    const std::vector<Curve>& Curves() const { return _curves; }
    // Seconds into the clip for a time since the clip started: wrapped when it loops, held at the end otherwise.
    float ClipTime(double elapsed) const;

private:
    float _length = 0;
    bool _loop = false;
    std::vector<Curve> _curves;
};

}  // namespace ka
