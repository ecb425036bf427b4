/*
 * Reads a listener from data, binds it to a live component and method, and calls it when an event
 * is raised. Reading has two stages: names, method and argument are checked at once, while object
 * paths are handed to the load context to be resolved later, because the objects may not exist
 * yet. Until then the target is unset and Invoke does nothing.
 */
#include "engine/ui/UiListener.h"

#include "engine/core/scene/Component.h"
#include "engine/core/reflection/FieldCodec.h"
#include "engine/core/assets/JsonLimits.h"
#include "engine/core/reflection/LoadContext.h"
#include "engine/core/reflection/LoadError.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/reflection/TypeInfo.h"

namespace ka {

void UiListener::Invoke(const Json& eventValue) const {
    Component* c = target.Get();
    if (!c || !method) return;
    // A method taking an object gets the one bound at load, and the event's value is not used;
    // other methods get the fixed argument if there is one.
    if (method->callWithObject) method->callWithObject(*c, argumentObject.Get());
    else method->call(*c, argument ? *argument : eventValue);
}

void InvokeListeners(const std::vector<UiListener>& listeners) { InvokeListeners(listeners, Json()); }

void InvokeListeners(const std::vector<UiListener>& listeners, const Json& eventValue) {
    // A listener may load data that replaces this list; walk a copy.
    const std::vector<UiListener> snapshot = listeners;
    for (const auto& l : snapshot) l.Invoke(eventValue);
}

void ReadField(const Json& j, UiListener& v, LoadContext& ctx) {
    // The lines below use the value as already checked, so they count on Fail not returning.
    if (!j.is_object()) ctx.Fail("expected a listener {\"target\", \"component\", \"method\"}, got " + Preview(j));
    for (const char* key : {"target", "component", "method"})
        if (!j.contains(key) || !j[key].is_string())
            ctx.Fail(std::string("a listener needs \"") + key + "\" as a string, got " + Preview(j));
    for (const auto& [key, value] : j.items())
        if (key != "target" && key != "component" && key != "method" && key != "argument")
            ctx.Fail("unknown key " + Quoted(key) + " in a listener; it has target, component, method, argument");
    // Clears bindings left from an earlier read, so an old target or argument cannot linger.
    v = {};
    v.targetPath = j["target"].get<std::string>();
    v.componentType = j["component"].get<std::string>();
    v.methodName = j["method"].get<std::string>();
    // An explicit null counts as no argument, so the event's value is passed instead.
    if (j.contains("argument") && !j["argument"].is_null()) v.argument = std::make_shared<const Json>(j["argument"]);

    const TypeRegistry* types = ctx.Types();
    const TypeInfo* type = types ? types->Find(v.componentType) : nullptr;
    if (!type) ctx.Fail("no component type " + Quoted(v.componentType) + " for the listener");
    v.method = type->FindMethod(v.methodName);
    if (!v.method) ctx.Fail("the component type " + Quoted(v.componentType) + " has no method " + Quoted(v.methodName));
    if (v.method->checkArgument)
        if (const std::string problem = v.method->checkArgument(v.argument ? *v.argument : Json(), ctx); !problem.empty())
            ctx.Fail("the argument of " + Quoted(v.methodName) + ": " + problem);

    // The deferred callbacks write through this address, so the listener must not move before they
    // run; a vector holding it must not reallocate in between.
    UiListener* slot = &v;
    if (v.method->callWithObject && v.argument) {
        if (!v.argument->is_string()) ctx.Fail("the method " + Quoted(v.methodName) + " takes the path of an object as its argument");
        ctx.DeferReference(v.argument->get<std::string>(), [slot](SceneObject* object) -> std::string {
            slot->argumentObject = object;
            return "";
        });
    }
    ctx.DeferReference(v.targetPath, [slot, type](SceneObject* object) -> std::string {
        // Takes the first component that is of the named type or derived from it: "Selectable"
        // also matches a Button. An empty string reports success, any other text is the error.
        for (const auto& c : object->Components())
            if (c->Type() && c->Type()->IsA(*type)) {
                slot->target = c.get();
                return "";
            }
        return "the object has no " + type->name + " for the listener";
    });
}

Json WriteField(const UiListener& v) {
    // Writes the names as they were read, not the bound pointers, so a listener whose target is
    // gone still saves the same data.
    Json out = {{"target", v.targetPath}, {"component", v.componentType}, {"method", v.methodName}};
    if (v.argument) out["argument"] = *v.argument;
    return out;
}

}  // namespace ka
