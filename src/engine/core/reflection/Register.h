#pragma once
#include <string>
#include <type_traits>

#include "engine/core/reflection/FieldCodec.h"
#include "engine/core/reflection/FieldRange.h"
#include "engine/core/scene/SceneObject.h"

namespace ka {

// Handed to a component type's static Declare(Fields<T>&): each field and callable method is
// declared once, and that one table serves loading, dumping and data-bound listeners.
template <class T>
class Fields {
public:
    explicit Fields(TypeInfo& info) : _info(info) {}

    // Tuning: set by templates and scenes, and dumped.
    template <class C, class M>
        requires std::is_base_of_v<C, T>
    Fields& Field(std::string name, M C::*member) {
        return Add(std::move(name), member, false);
    }
    // Run-time state the type keeps for itself: dumped, and refused by name when data sets it.
    template <class C, class M>
        requires std::is_base_of_v<C, T>
    Fields& State(std::string name, M C::*member) {
        return Add(std::move(name), member, true);
    }

    // A number field that data may set only within a range (sizes, masses, limits of the physics).
    template <class C, class M>
        requires std::is_base_of_v<C, T>
    Fields& Field(std::string name, M C::*member, FieldRange range) {
        Field(std::move(name), member);
        _info.fields.back().read = [member, range](Component& c, const Json& j, LoadContext& ctx) {
            M& value = static_cast<T&>(c).*member;
            FieldCodec<M>::Read(j, value, ctx);
            range.Check(value, j, ctx);
        };
        return *this;
    }

    template <class C>
        requires std::is_base_of_v<C, T>
    Fields& Method(std::string name, void (C::*method)()) {
        _info.methods.push_back({std::move(name), [method](Component& c, const Json&) { (static_cast<T&>(c).*method)(); }, nullptr, nullptr});
        return *this;
    }

    template <class C, class A>
        requires std::is_base_of_v<C, T> && (std::is_arithmetic_v<A>)
    Fields& Method(std::string name, void (C::*method)(A)) {
        _info.methods.push_back({std::move(name), [method](Component& c, const Json& argument) {
                                     // Out of the type's range (2^32 for an int, 1e39 for a float) is no argument.
                                     A value{};
                                     if constexpr (std::is_same_v<A, bool>) {
                                         if (argument.is_boolean()) value = argument.get<bool>();
                                     } else if constexpr (std::is_floating_point_v<A>) {
                                         float wide = 0;
                                         if (ReadFinite(argument, wide)) value = static_cast<A>(wide);
                                     } else {
                                         ReadWhole(argument, value);
                                     }
                                     (static_cast<T&>(c).*method)(value);
                                 },
                                 nullptr, nullptr});
        return *this;
    }

    // A text argument (a scene's name, an address); anything but a string in data is an empty one.
    // A check, when given, looks at the argument as the data loads (NamesAScene).
    template <class C>
        requires std::is_base_of_v<C, T>
    Fields& Method(std::string name, void (C::*method)(const std::string&),
                   std::function<std::string(const Json&, LoadContext&)> checkArgument = nullptr) {
        _info.methods.push_back({std::move(name), [method](Component& c, const Json& argument) {
                                     (static_cast<T&>(c).*method)(argument.is_string() ? argument.get<std::string>() : std::string());
                                 },
                                 nullptr, std::move(checkArgument)});
        return *this;
    }

    template <class C, class A>
        requires std::is_base_of_v<C, T> && (std::is_same_v<A, SceneObject> || std::is_base_of_v<Component, A>)
    Fields& Method(std::string name, void (C::*method)(A*)) {
        MethodInfo info{std::move(name), nullptr, nullptr, nullptr};
        info.callWithObject = [method](Component& c, SceneObject* object) {
            A* argument = nullptr;
            if constexpr (std::is_same_v<A, SceneObject>) argument = object;
            else if (object) argument = object->GetComponent<A>();
            (static_cast<T&>(c).*method)(argument);
        };
        _info.methods.push_back(std::move(info));
        return *this;
    }

    // A rule the loaded values must keep (see CheckInfo): `problem` gives what was expected, or "".
    template <class F>
        requires std::is_invocable_r_v<std::string, F, const T&>
    Fields& Check(std::string field, F problem) {
        _info.checks.push_back({std::move(field), [problem](const Component& c) -> std::string {
                                    return problem(static_cast<const T&>(c));
                                }});
        return *this;
    }

private:
    template <class C, class M>
    Fields& Add(std::string name, M C::*member, bool state) {
        _info.fields.push_back(FieldInfo{
            std::move(name),
            state,
            [member](Component& c, const Json& j, LoadContext& ctx) {
                FieldCodec<M>::Read(j, static_cast<T&>(c).*member, ctx);
            },
            [member](const Component& c) -> Json { return FieldCodec<M>::Write(static_cast<const T&>(c).*member); },
        });
        return *this;
    }

    TypeInfo& _info;
};

// Adds T under its data name, with the fields and methods its Declare gives. Adding the same type
// under the same name again (a fixture that registers what its tests share) changes nothing.
template <class T, class Base>
void RegisterComponent(TypeRegistry& types, const char* name) {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered");
    static_assert(std::is_base_of_v<Base, T>, "the base given must be a base of the type");
    if (const TypeInfo* known = types.Find(typeid(T)); known && known->name == name) return;
    TypeInfo info(name, typeid(T), typeid(Base));
    info.abstract = std::is_abstract_v<T>;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    TypeInfo* stored = types.Add(std::move(info));
    if constexpr (requires(Fields<T>& f) { T::Declare(f); }) {
        Fields<T> fields(*stored);
        T::Declare(fields);
    }
}

}  // namespace ka
