#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/reflection/FieldFunctions.h"
#include "engine/core/scene/Lifetime.h"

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
    std::shared_ptr<const Json> argument;  // none: pass the event's value; shared by copies, never changed
    Ref<Component> target;
    Ref<SceneObject> argumentObject;
    const MethodInfo* method = nullptr;

    // Quietly nothing once the target is gone.
    void Invoke(const Json& eventValue) const;
};

// Without a value (a button's click) the listeners get null unless they have an argument.
void InvokeListeners(const std::vector<UiListener>& listeners);
void InvokeListeners(const std::vector<UiListener>& listeners, const Json& eventValue);

void ReadField(const Json& j, UiListener& v, LoadContext& ctx);
Json WriteField(const UiListener& v);

}  // namespace ka
