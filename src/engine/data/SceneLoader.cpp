/*
 * Loads a scene in two stages. The first works on plain JSON: the chain of "base" names is
 * followed down to a scene without one, and each scene's objects are merged over its base's on the
 * way back up. The second hands the merged list to ObjectBuilder, and the engine gets the new
 * roots only after that succeeds. The installed hook turns a load fault into a log line and a
 * false result.
 */
#include "engine/data/SceneLoader.h"

#include "engine/core/assets/AssetRoots.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/LoadError.h"
#include "engine/core/Log.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/data/Template.h"

namespace ka {
namespace {

// Maps share most of their setup (controllers, play screen, wiring), so a scene may name a
// "base" scene and list only what differs. Bases chain, but not endlessly.
constexpr int kMostBases = 8;

// The first match wins, and entries that are no object or lack the key are passed over. The
// pointer leads into the list, so adding to the list can make it invalid.
nlohmann::json* FindBy(nlohmann::json& list, const char* key, const nlohmann::json& value) {
    for (auto& entry : list)
        if (entry.is_object() && entry.contains(key) && entry[key] == value) return &entry;
    return nullptr;
}

// Declared ahead because merging an object's children calls this again, and this calls
// MergeObject.
void AddOrMerge(nlohmann::json& list, const nlohmann::json& entry, const char* key);

// The same reading as an instance's overrides in a template: the object's own keys replace the
// base's, components merge by type and children by name, anything new is added.
void MergeObject(nlohmann::json& into, const nlohmann::json& over) {
    for (const auto& [key, value] : over.items()) {
        // Lists merge only when both sides hold an array; otherwise the overriding value goes in
        // whole, whatever its kind, and is left for the builder to judge.
        if ((key == "components" || key == "children") && value.is_array() && into.contains(key) &&
            into[key].is_array()) {
            for (const auto& entry : value) AddOrMerge(into[key], entry, key == "components" ? "type" : "name");
        } else {
            into[key] = value;
        }
    }
}

// An entry without the key, or with a value not found in the list, is added at the end. That entry
// can itself be matched by a later one, so two new components of one type in the same list become
// one.
void AddOrMerge(nlohmann::json& list, const nlohmann::json& entry, const char* key) {
    nlohmann::json* same = entry.is_object() && entry.contains(key) ? FindBy(list, key, entry[key]) : nullptr;
    if (!same) {
        list.push_back(entry);
    } else if (std::string_view(key) == "type") {
        // Fields are replaced one by one and not merged deeper: {"type": "Box", "size": 1, "mass":
        // 2} under {"type": "Box", "mass": 5} keeps size 1 and gets mass 5.
        for (const auto& [field, value] : entry.items()) (*same)[field] = value;
    } else {
        MergeObject(*same, entry);
    }
}

// The empty name needs its own test, because the path made from it, "scenes/.json", is not empty.
std::string SceneFile(const std::string& name) {
    const std::string file = "scenes/" + name + ".json";
    if (name.empty() || !AssetRoots::IsSafeRelative(file))
        throw LoadError(file, "", "a scene name is a plain relative name");
    return file;
}

// The count says how many bases were followed to get here, 0 for the scene asked for. A scene with
// only a "base" has an empty list of its own and so equals its base.
nlohmann::json SceneObjects(Engine& engine, const std::string& name, int bases) {
    const std::string file = SceneFile(name);
    const nlohmann::json scene = LoadJsonAsset(engine.Assets().Roots(), file);
    if (!scene.is_object() || !(scene.contains("objects") || scene.contains("base")))
        throw LoadError(file, "", "expected {\"objects\": [...]} or {\"base\": \"Scene\", \"objects\": [...]}");
    for (const auto& [key, value] : scene.items())
        if (key != "objects" && key != "base") throw LoadError(file, Shortened(key), "unknown key; a scene has objects and may have a base");
    const nlohmann::json own = scene.value("objects", nlohmann::json::array());
    if (!own.is_array()) throw LoadError(file, "objects", "expected a list of objects");
    if (!scene.contains("base")) return own;

    const nlohmann::json& base = scene["base"];
    if (!base.is_string()) throw LoadError(file, "base", "expected the name of a scene");
    // Also what ends a circle: A based on B based on A is read until the count is 8, then refused.
    // A straight chain may have eight bases below the first scene.
    if (bases >= kMostBases) throw LoadError(file, "base", "bases go round or run deeper than eight scenes");
    nlohmann::json objects = SceneObjects(engine, base.get<std::string>(), bases + 1);
    for (const auto& object : own) AddOrMerge(objects, object, "name");
    return objects;
}

}  // namespace

Loaded<void> LoadSceneNow(Engine& engine, const std::string& name) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    try {
        const nlohmann::json objects = SceneObjects(engine, name, 0);
        // The builder gets the merged list under the asked scene's file name; which base an object
        // came from is no longer recorded.
        roots = ObjectBuilder(TemplateLibrary::Of(engine), SceneFile(name)).BuildRoots(objects, "objects");
    } catch (const LoadError& e) {
        return e;
    }
    // Outside the try, so only faults from reading and building are handed back as a value.
    engine.ReplaceScene(name, std::move(roots));
    return {};
}

void InstallSceneLoader(Engine& engine) {
    engine.SceneLoader = [&engine](const std::string& name) {
        const Loaded<void> loaded = LoadSceneNow(engine, name);
        if (!loaded) LogError(loaded.Why());
        return static_cast<bool>(loaded);
    };
}

}  // namespace ka
