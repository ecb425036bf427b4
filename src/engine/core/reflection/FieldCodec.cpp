/*
 * Reads colours, template references and object references from JSON, and reports a value that
 * does not fit through the load context. Fail throws, so the lines after it may rely on the type
 * just checked. A template is looked up at once, while an object reference stays null until the
 * context runs its deferred bind.
 */
#include "engine/core/reflection/FieldCodec.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/scene/SceneObject.h"

namespace ka {
namespace {
bool ParseHexColor(const std::string& text, Color& c) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    for (size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    // Two hex digits become a value from 0 to 1: in "#FF8000", channel(3) reads "80", which gives
    // 128 / 255, about 0.502.
    auto channel = [&](size_t at) { return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f; };
    c = {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    return true;
}
}  // namespace

void FieldCodec<Color>::Read(const Json& j, Color& c, LoadContext& ctx) {
    if (j.is_string() && ParseHexColor(j.get<std::string>(), c)) return;
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha keeps its 1 when the array has three numbers.
        float v[4] = {1, 1, 1, 1};
        bool numbers = true;
        for (size_t i = 0; i < j.size(); ++i) {
            if (!ReadFinite(j[i], v[i])) numbers = false;
        }
        if (numbers) {
            c = {v[0], v[1], v[2], v[3]};
            return;
        }
    }
    ctx.Fail("expected a colour [r, g, b, a] or \"#RRGGBB(AA)\", got " + Preview(j));
}

void FieldCodec<TemplateRef>::Read(const Json& j, TemplateRef& v, LoadContext& ctx) {
    v = {};
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return;
    if (!j.is_string()) ctx.Fail("expected a template name, got " + Preview(j));
    v.name = j.get<std::string>();
    v.target = ctx.FindTemplate(v.name);
}

// An empty result accepts the argument; otherwise the text lists the known scenes, so that a
// misspelt name is easy to correct.
std::string NamesAScene(const Json& argument, LoadContext& ctx) {
    const std::vector<std::string> scenes = ctx.SceneNames();
    if (argument.is_string() && std::find(scenes.begin(), scenes.end(), argument.get<std::string>()) != scenes.end()) return "";
    std::string known;
    for (const std::string& scene : scenes) known += (known.empty() ? "" : ", ") + scene;
    return "expected the name of a scene (" + (known.empty() ? std::string("there are none") : known) + "), got " + Preview(argument);
}

void FieldCodec<Ref<SceneObject>>::Read(const Json& j, Ref<SceneObject>& v, LoadContext& ctx) {
    v = nullptr;
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return;
    if (!j.is_string()) ctx.Fail("expected a path to an object, got " + Preview(j));
    // The bind writes through this address later, so the field must not move or be destroyed
    // before then.
    Ref<SceneObject>* slot = &v;
    ctx.DeferReference(j.get<std::string>(), [slot](SceneObject* target) -> std::string {
        *slot = target;
        return "";
    });
}

Json FieldCodec<Ref<SceneObject>>::Write(const Ref<SceneObject>& v) { return v ? Json(v->Path()) : Json(); }

}  // namespace ka
