/*
 * Turns a JSON description into an asset of action maps, and looks up or switches the actions in
 * it. Parse checks the document as a whole, then has a DescriptionReader build one map at a time,
 * actions before bindings, because a binding finds its action by name. Every problem found on the
 * way ends in a LoadError that carries the place in the description, so a caller gets a complete
 * asset or none. The lookups and Enable and Disable then walk the maps in the order they were
 * written.
 */
#include "engine/input/InputActionAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/assets/JsonLimits.h"
#include "engine/core/reflection/LoadError.h"
#include "engine/input/DefaultInteractions.h"
#include "engine/input/InteractionParser.h"

namespace ka {
namespace {

using Json = nlohmann::json;

// Holds nothing but the source name; the place being read travels as the `where` argument, which
// grows on the way down, for example "maps[0]", then "maps[0].bindings[2]", then
// "maps[0].bindings[2].path".
class DescriptionReader {
public:
    explicit DescriptionReader(const std::string& source) : _source(source) {}

    // Being noreturn, it lets Type end on a call to Fail without returning a value.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw LoadError(_source, where, what);
    }

    // An absent optional key and an empty string both come back as "", so callers can't tell them
    // apart. A key that is present with another type, null included, fails even when it is
    // optional.
    std::string String(const Json& object, const char* key, const std::string& where, bool required) const {
        const auto it = object.find(key);
        if (it == object.end()) {
            if (required) Fail(where, std::string("missing \"") + key + "\"");
            return {};
        }
        if (!it->is_string()) Fail(where + "." + key, "expected a string, got " + Preview(*it));
        return it->get<std::string>();
    }

    // The result refers into `object`, or to one shared empty list when the key is absent, so it
    // must not be used after the document is gone. The empty list is static because a local one
    // would die with the call.
    const Json& Array(const Json& object, const char* key, const std::string& where) const {
        static const Json empty = Json::array();
        const auto it = object.find(key);
        if (it == object.end()) return empty;
        if (!it->is_array()) Fail(where + "." + key, "expected a list, got " + Preview(*it));
        return *it;
    }

    InputActionType Type(const std::string& text, const std::string& where) const {
        if (text == "Value") return InputActionType::Value;
        if (text == "Button") return InputActionType::Button;
        if (text == "PassThrough") return InputActionType::PassThrough;
        Fail(where, "expected Value, Button or PassThrough, got \"" + text + "\"");
    }

    // Adds the place to a syntax error, which by itself only knows the interaction text.
    std::vector<std::unique_ptr<InputInteraction>> Interactions(const std::string& text, const std::string& where) const {
        try {
            return ParseInteractions(text);
        } catch (const InteractionSyntaxError& e) {
            Fail(where, e.what());
        }
    }

    // An empty expectation accepts every control. "Vector2" takes a position or a delta, while
    // "Delta" takes a delta alone: a binding to touch0/position passes for the first and fails for
    // the second. Any other text fits no control.
    void CheckControl(const InputAction& action, TouchControlKind kind, const std::string& where) const {
        const std::string& expected = action.ExpectedControlType();
        const bool fits = expected.empty() || (expected == "Button" && kind == TouchControlKind::Press) ||
                          (expected == "Vector2" && kind != TouchControlKind::Press) ||
                          (expected == "Delta" && kind == TouchControlKind::Delta);
        if (!fits) Fail(where, "the control does not give the " + expected + " that action \"" + action.Name() + "\" expects");
    }

    // Used for a binding when neither it nor its action names an interaction.
    std::unique_ptr<InputInteraction> PlainBehaviour(InputActionType type) const {
        switch (type) {
        case InputActionType::Value: return std::make_unique<ValueInteraction>();
        case InputActionType::Button: return std::make_unique<PressInteraction>();
        case InputActionType::PassThrough: return std::make_unique<PassThroughInteraction>();
        }
        return nullptr;
    }

    std::unique_ptr<InputActionMap> Map(const Json& json, const std::string& where) const {
        if (!json.is_object()) Fail(where, "expected an object, got " + Preview(json));
        auto map = std::make_unique<InputActionMap>(String(json, "name", where, true));
        const Json& actions = Array(json, "actions", where);
        for (size_t i = 0; i < actions.size(); ++i) {
            const std::string at = where + ".actions[" + std::to_string(i) + "]";
            const Json& a = actions[i];
            if (!a.is_object()) Fail(at, "expected an object, got " + Preview(a));
            const std::string name = String(a, "name", at, true);
            // Names must be unique within a map, since bindings refer to actions by name alone.
            if (map->FindAction(name)) Fail(at, "a second action named \"" + name + "\"");
            const InputActionType type = Type(String(a, "type", at, true), at + ".type");
            const std::string interactions = String(a, "interactions", at, false);
            // The result is dropped: parsing here reports a bad text at the action itself, even if
            // no binding uses it or each binding brings its own.
            Interactions(interactions, at + ".interactions");  // checked here, built per binding
            // Only Value actions check the initial state by default; an explicit true or false in
            // the description overrides this for any type.
            bool initialStateCheck = type == InputActionType::Value;
            if (const auto it = a.find("initialStateCheck"); it != a.end()) {
                if (!it->is_boolean()) Fail(at + ".initialStateCheck", "expected true or false, got " + Preview(*it));
                initialStateCheck = it->get<bool>();
            }
            map->AddAction(std::make_unique<InputAction>(name, type, String(a, "expectedControlType", at, false),
                                                         interactions, initialStateCheck));
        }
        const Json& bindings = Array(json, "bindings", where);
        for (size_t i = 0; i < bindings.size(); ++i) {
            const std::string at = where + ".bindings[" + std::to_string(i) + "]";
            const Json& b = bindings[i];
            if (!b.is_object()) Fail(at, "expected an object, got " + Preview(b));
            const std::string path = String(b, "path", at, true);
            const auto control = TouchControl::Parse(path);
            if (!control)
                Fail(at + ".path", "expected <Touchscreen>/touch0|touch1|primaryTouch/press|position|delta, got \"" +
                                       path + "\"");
            const std::string actionName = String(b, "action", at, true);
            InputAction* action = map->FindAction(actionName);
            if (!action) Fail(at + ".action", "no action named \"" + actionName + "\" in map \"" + map->Name() + "\"");
            CheckControl(*action, control->kind, at + ".path");
            const std::string own = String(b, "interactions", at, false);
            // The binding's own text replaces the action's and is not added to it: with
            // "Hold(duration=1)" on the action, a binding with "" gets Hold, and one with
            // "MultiTap(tapCount=2,tapDelay=0.25)" gets MultiTap alone. The text is parsed anew
            // for each binding because interactions keep state, such as the press time, that
            // bindings must not share.
            auto states = Interactions(own.empty() ? action->Interactions() : own, at + ".interactions");
            if (states.empty()) states.push_back(PlainBehaviour(action->Type()));
            map->AddBinding(*action, std::make_unique<InputBinding>(path, *control, actionName, own, std::move(states)));
        }
        return map;
    }

private:
    // A reference, not a copy: the string must outlive the reader, as Parse's own parameter does.
    const std::string& _source;
};

}  // namespace

// The JSON parser is told not to throw, so malformed text yields a discarded value that is
// reported as a LoadError like any other problem. A description without "maps" gives an asset with
// no maps.
std::unique_ptr<InputActionAsset> InputActionAsset::Parse(std::string_view description, const std::string& source) {
    const DescriptionReader reader(source);
    // A NUL byte would end the parse early and leave the rest of the description unread.
    const Json json = description.find('\0') == std::string_view::npos ? Json::parse(description, nullptr, false)
                                                                         : Json(Json::value_t::discarded);
    if (json.is_discarded()) reader.Fail("", "not valid JSON");
    if (!json.is_object()) reader.Fail("", "expected an object, got " + Preview(json));
    auto asset = std::unique_ptr<InputActionAsset>(new InputActionAsset());
    asset->_name = reader.String(json, "name", "", false);
    const Json& maps = reader.Array(json, "maps", "");
    for (size_t i = 0; i < maps.size(); ++i) {
        auto map = reader.Map(maps[i], "maps[" + std::to_string(i) + "]");
        // Checked before the map is added, or it would find itself.
        if (asset->FindActionMap(map->Name())) reader.Fail("maps[" + std::to_string(i) + "]", "a second map named \"" + map->Name() + "\"");
        asset->_maps.push_back(std::move(map));
    }
    return asset;
}

// The asset keeps ownership of the map returned; null means no map has that name.
InputActionMap* InputActionAsset::FindActionMap(std::string_view name) const {
    for (const auto& map : _maps)
        if (map->Name() == name) return map.get();
    return nullptr;
}

// The name is split at the first slash: "Main/Tap" looks for "Tap" in "Main" only, and gives null
// if either is missing. Without a slash the first map that has the action wins, as two maps may
// use the same action name.
InputAction* InputActionAsset::FindAction(std::string_view name) const {
    const size_t slash = name.find('/');
    if (slash != std::string_view::npos) {
        const InputActionMap* map = FindActionMap(name.substr(0, slash));
        return map ? map->FindAction(name.substr(slash + 1)) : nullptr;
    }
    for (const auto& map : _maps)
        if (InputAction* action = map->FindAction(name)) return action;
    return nullptr;
}

void InputActionAsset::Enable(InputSystem& system) {
    for (const auto& map : _maps) map->Enable(system);
}

void InputActionAsset::Disable() {
    for (const auto& map : _maps) map->Disable();
}

}  // namespace ka
