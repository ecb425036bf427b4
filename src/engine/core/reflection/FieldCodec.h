#pragma once
#include <array>
#include <concepts>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/scene/Component.h"
#include "engine/core/reflection/EnumNames.h"
#include "engine/core/reflection/FieldFunctions.h"
#include "engine/core/assets/JsonLimits.h"
#include "engine/core/scene/Lifetime.h"
#include "engine/core/reflection/LoadContext.h"
#include "engine/core/reflection/TemplateRef.h"
#include "engine/core/reflection/TypeInfo.h"

namespace ka {

// How one field type is read from data and written to a dump. Specialise it for new field types,
// or give the type ReadField/WriteField functions (FieldFunctions.h) to keep the codec out of its header.
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
concept HasFieldFunctions = requires(const Json& j, T& v, const T& cv, LoadContext& ctx) {
    ReadField(j, v, ctx);
    { WriteField(cv) } -> std::same_as<Json>;
};

template <class T>
struct FieldCodec<T, std::enable_if_t<HasFieldFunctions<T>>> {
    static void Read(const Json& j, T& v, LoadContext& ctx) { ReadField(j, v, ctx); }
    static Json Write(const T& v) { return WriteField(v); }
};

namespace detail {
inline double Round(float v) {
    // Dumps are for reading and diffing: four decimals say enough and hide float noise.
    const double r = std::round(static_cast<double>(v) * 10000.0) / 10000.0;
    return r == 0 ? 0.0 : r;
}

}  // namespace detail

template <>
struct FieldCodec<bool> {
    static void Read(const Json& j, bool& v, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail("expected true or false, got " + Preview(j));
        v = j.get<bool>();
    }
    static Json Write(bool v) { return v; }
};

template <>
struct FieldCodec<int> {
    static void Read(const Json& j, int& v, LoadContext& ctx) {
        if (!ReadWhole(j, v)) ctx.Fail("expected a whole number that fits 32 bits, got " + Preview(j));
    }
    static Json Write(int v) { return v; }
};

template <>
struct FieldCodec<float> {
    static void Read(const Json& j, float& v, LoadContext& ctx) {
        if (!ReadFinite(j, v)) ctx.Fail("expected a number (finite, within 3.4e38), got " + Preview(j));
    }
    static Json Write(float v) { return detail::Round(v); }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& j, std::string& v, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected a string, got " + Preview(j));
        v = j.get<std::string>();
    }
    static Json Write(const std::string& v) { return v; }
};

template <int N>
inline void ReadFloats(const Json& j, float* out, LoadContext& ctx, const char* what) {
    if (!j.is_array() || j.size() != N) ctx.Fail(std::string("expected ") + what + ", got " + Preview(j));
    for (int i = 0; i < N; ++i)
        if (!ReadFinite(j[i], out[i])) ctx.Fail(std::string("expected ") + what + " of finite numbers, got " + Preview(j));
}

template <>
struct FieldCodec<glm::vec2> {
    static void Read(const Json& j, glm::vec2& v, LoadContext& ctx) { ReadFloats<2>(j, &v.x, ctx, "[x, y]"); }
    static Json Write(glm::vec2 v) { return Json::array({detail::Round(v.x), detail::Round(v.y)}); }
};

template <>
struct FieldCodec<glm::vec3> {
    static void Read(const Json& j, glm::vec3& v, LoadContext& ctx) { ReadFloats<3>(j, &v.x, ctx, "[x, y, z]"); }
    static Json Write(glm::vec3 v) {
        return Json::array({detail::Round(v.x), detail::Round(v.y), detail::Round(v.z)});
    }
};

// [r, g, b, a] from 0 to 1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static void Read(const Json& j, Color& c, LoadContext& ctx);
    static Json Write(const Color& c) {
        return Json::array({detail::Round(c.r), detail::Round(c.g), detail::Round(c.b), detail::Round(c.a)});
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const Json& j, E& v, LoadContext& ctx) {
        if (j.is_string()) {
            for (const auto& [value, name] : EnumNames<E>::Values)
                if (j.get<std::string>() == name) {
                    v = value;
                    return;
                }
        }
        std::string names;
        for (const auto& entry : EnumNames<E>::Values) names += std::string(names.empty() ? "" : ", ") + entry.second;
        ctx.Fail("expected one of " + names + ", got " + Preview(j));
    }
    static Json Write(E v) {
        for (const auto& [value, name] : EnumNames<E>::Values)
            if (value == v) return name;
        return static_cast<int>(v);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected a list, got " + Preview(j));
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(j[i], v[i], ctx);
    }
    static Json Write(const std::vector<T>& v) {
        Json out = Json::array();
        for (const auto& item : v) out.push_back(FieldCodec<T>::Write(item));
        return out;
    }
};

// A listener argument check (Fields::Method) for a text that must name a scene the asset roots
// hold: a map button naming a scene that is not there is a mistake in the data, not a dead button.
std::string NamesAScene(const Json& argument, LoadContext& ctx);

template <>
struct FieldCodec<TemplateRef> {
    static void Read(const Json& j, TemplateRef& v, LoadContext& ctx);
    static Json Write(const TemplateRef& v) { return v.name.empty() ? Json() : Json(v.name); }
};

// A reference inside the tree: "Fuse", "Body/Head"; null or "" for none.
template <>
struct FieldCodec<Ref<SceneObject>> {
    static void Read(const Json& j, Ref<SceneObject>& v, LoadContext& ctx);
    static Json Write(const Ref<SceneObject>& v);
};

// A component on an object inside the tree, found by its type on the object at the path.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const Json& j, Ref<T>& v, LoadContext& ctx) {
        v = nullptr;
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return;
        if (!j.is_string()) ctx.Fail("expected a path to an object, got " + Preview(j));
        Ref<T>* slot = &v;
        ctx.DeferReference(j.get<std::string>(), [slot](SceneObject* target) -> std::string {
            T* found = target->GetComponent<T>();
            if (!found) return "the object has no component of the expected type";
            *slot = found;
            return "";
        });
    }
    static Json Write(const Ref<T>& v) {
        return v ? Json(v->Object().Path()) : Json();
    }
};

}  // namespace ka
