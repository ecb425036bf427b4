#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Register.h"
#include "engine/core/Lifetime.h"

namespace ka {

class Component;
class SceneObject;
struct MethodInfo;

// A listener set in data: a declared method of a component on an object of the same tree,
//   {"target": "Canvas/Controller", "component": "UIController", "method": "OnClickPause"}
// with an optional fixed "argument"; without one the event's own value is passed (a slider's
// float, a toggle's bool). A method taking an object gets the object at the "argument" path (or the
// named component on it), bound with the rest of the tree. Checked while loading: an unknown type, method or path is a load error.
struct UiListener {
    std::string targetPath;
    std::string componentType;
    std::string methodName;
    nlohmann::json argument;  // null: pass the event's value
    Ref<Component> target;
    Ref<SceneObject> argumentObject;
    const MethodInfo* method = nullptr;

    // Quietly nothing once the target is gone.
    void Invoke(const nlohmann::json& eventValue) const;
};

void InvokeListeners(const std::vector<UiListener>& listeners, const nlohmann::json& eventValue = {});

template <>
struct FieldCodec<UiListener> {
    static void Read(const Json& j, UiListener& v, LoadContext& ctx);
    static Json Write(const UiListener& v);
};

}  // namespace ka
