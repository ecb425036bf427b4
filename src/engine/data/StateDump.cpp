/*
 * Writes live objects out as JSON. The scene's name, frame and time come first, then each root
 * with its children nested inside it by recursion. Component fields are written by the writers in
 * their type information, so a newly declared field shows up without a change here.
 */
#include "engine/data/StateDump.h"

#include "engine/core/scene/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/FieldCodec.h"
#include "engine/core/scene/Layers.h"

namespace ka {

nlohmann::json DumpObject(const SceneObject& object) {
    const Transform& t = object.GetTransform();
    nlohmann::json out;
    out["name"] = object.Name();
    if (!object.TemplateName().empty()) out["template"] = object.TemplateName();
    out["tag"] = object.Tag();
    const std::string& layerName =
        object.InScene() ? object.Context().LayerNames().LayerToName(object.Layer()) : Layers().LayerToName(object.Layer());
    // A layer without a name is written as its number, so the dump still tells such layers apart.
    out["layer"] = layerName.empty() ? nlohmann::json(object.Layer()) : nlohmann::json(layerName);
    out["active"] = object.ActiveSelf();
    out["position"] = FieldCodec<glm::vec3>::Write(t.Position());
    out["rotation"] = FieldCodec<float>::Write(t.Angle());
    out["scale"] = FieldCodec<glm::vec3>::Write(t.LossyScale());
    nlohmann::json components = nlohmann::json::array();
    for (const auto& c : object.Components()) {
        nlohmann::json entry;
        entry["type"] = c->TypeName();
        entry["enabled"] = c->Enabled();
        // A component without type information gives only its type name and enabled flag.
        if (c->Type())
            for (const FieldInfo* field : c->Type()->AllFields()) entry[field->name] = field->write(*c);
        components.push_back(std::move(entry));
    }
    out["components"] = std::move(components);
    nlohmann::json children = nlohmann::json::array();
    for (const auto& child : object.Children()) children.push_back(DumpObject(*child));
    // "children" is left out when there are none, while "components" is written even when empty.
    if (!children.empty()) out["children"] = std::move(children);
    return out;
}

nlohmann::json DumpScene(const Engine& engine) {
    nlohmann::json out;
    out["scene"] = engine.SceneName();
    out["frame"] = engine.Time().FrameCount();
    out["time"] = FieldCodec<float>::Write(static_cast<float>(engine.Time().GameTime()));
    nlohmann::json objects = nlohmann::json::array();
    // Roots already being destroyed can still be in the engine's list and are skipped.
    for (const auto& root : engine.Roots())
        if (!root->IsDestroying()) objects.push_back(DumpObject(*root));
    out["objects"] = std::move(objects);
    return out;
}

}  // namespace ka
