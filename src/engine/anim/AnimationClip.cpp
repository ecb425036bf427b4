/*
 * Turns a clip's JSON into an AnimationClip and maps running time onto the clip's own time.
 * LoadAsset finds the file, FromJson checks its outer fields and ReadCurve the keys of each curve.
 * The first bad value throws a LoadError that names its place, so a clip is returned complete or
 * not at all. Whether the named components and fields exist is not checked here.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/core/assets/AssetDatabase.h"
#include "engine/data/JsonFile.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/assets/JsonLimits.h"
#include "engine/core/reflection/LoadError.h"

namespace ka {
namespace {

using Json = nlohmann::json;

std::string Text(const Json& object, const char* key, const std::string& file, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) throw LoadError(file, where + "." + key, "expected a string");
    return it->get<std::string>();
}

// Keeps the keys in the order of the file and does not sort them. A missing "interpolation" means
// linear; a value of another JSON type matches neither word and is refused like a misspelt one.
AnimationCurve ReadCurve(const Json& json, const std::string& file, const std::string& where) {
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    if (const auto it = json.find("interpolation"); it != json.end()) {
        if (*it == "smooth") interpolation = CurveInterpolation::Smooth;
        else if (*it != "linear") throw LoadError(file, where + ".interpolation", "expected \"linear\" or \"smooth\", got " + Preview(*it));
    }
    const auto keys = json.find("keys");
    if (keys == json.end() || !keys->is_array() || keys->empty())
        throw LoadError(file, where + ".keys", "expected a list of [time, value] keys");
    std::vector<AnimationCurve::Key> out;
    for (size_t i = 0; i < keys->size(); ++i) {
        const Json& k = (*keys)[i];
        const std::string at = where + ".keys[" + std::to_string(i) + "]";
        AnimationCurve::Key key{0, 0};
        if (!k.is_array() || k.size() != 2 || !ReadFinite(k[0], key.time) || !ReadFinite(k[1], key.value))
            throw LoadError(file, at, "expected [time, value] of finite numbers, got " + Preview(k));
        // Strictly rising times are what AnimationCurve::Evaluate relies on: it searches the keys
        // by time and divides by the gap between two of them, which equal times would make 0.
        if (!out.empty() && key.time <= out.back().time) throw LoadError(file, at, "keys must go forward in time");
        out.push_back(key);
    }
    return AnimationCurve(std::move(out), interpolation);
}

}  // namespace

AnimationClip AnimationClip::FromJson(const Json& json, const std::string& file) {
    if (!json.is_object()) throw LoadError(file, "", "expected an object");
    AnimationClip clip;
    const auto length = json.find("length");
    // A length above 0 keeps the fmod in ClipTime defined.
    if (length == json.end() || !ReadFinite(*length, clip._length) || clip._length <= 0)
        throw LoadError(file, "length", "expected a length in seconds above 0");
    if (const auto loop = json.find("loop"); loop != json.end()) {
        if (!loop->is_boolean()) throw LoadError(file, "loop", "expected true or false, got " + Preview(*loop));
        clip._loop = loop->get<bool>();
    }
    const auto curves = json.find("curves");
    if (curves == json.end() || !curves->is_array()) throw LoadError(file, "curves", "expected a list of curves");
    for (size_t i = 0; i < curves->size(); ++i) {
        const Json& c = (*curves)[i];
        const std::string where = "curves[" + std::to_string(i) + "]";
        if (!c.is_object()) throw LoadError(file, where, "expected an object, got " + Preview(c));
        // An absent path means the animator's own object, but a path that is there and is not a
        // string is still an error.
        std::string path = c.contains("path") ? Text(c, "path", file, where) : std::string();
        clip._curves.push_back({std::move(path), Text(c, "component", file, where), Text(c, "field", file, where),
                                ReadCurve(c, file, where)});
    }
    return clip;
}

// With a length of 1, an elapsed 2.25 gives 0.25 when looping and 1 when not. At exactly 1 a
// looping clip is back at 0. The wrap is done in double and narrowed afterwards, so a long-running
// loop keeps its precision.
float AnimationClip::ClipTime(double elapsed) const {
    if (elapsed <= 0) return 0;
    if (!_loop) return elapsed >= _length ? _length : static_cast<float>(elapsed);
    return static_cast<float>(std::fmod(elapsed, static_cast<double>(_length)));
}

std::shared_ptr<const AnimationClip> AnimationClip::LoadAsset(AssetDatabase& assets, const std::string& name) {
    const std::string file = "anim/" + name + ".clip.json";
    return std::make_shared<const AnimationClip>(FromJson(LoadJsonAsset(assets.Roots(), file), file));
}

}  // namespace ka
