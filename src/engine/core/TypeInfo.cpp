/*
 * Holds the program-wide table of component types and answers questions about a type by walking
 * its chain of bases. Each step of a walk looks the base up in the registry by its type index, so
 * a base has to be registered before inherited fields and methods can be found. Single lookups go
 * from the derived type upwards, while the full lists start at the root.
 */
#include "engine/core/TypeInfo.h"

#include <algorithm>
#include <map>

#include "engine/core/Component.h"

namespace ka {
namespace {
// The vector owns the entries and both maps only point to them. Holding each behind a unique_ptr
// keeps its address when the vector grows.
struct Tables {
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::map<std::type_index, TypeInfo*> byType;
};

Tables& Registry() {
    static Tables tables = [] {
        Tables t;
        // The root names itself as its base, which is how Base() knows where the chain ends.
        auto base = std::make_unique<TypeInfo>("Component", typeid(Component), typeid(Component));
        base->abstract = true;
        t.byName["Component"] = base.get();
        t.byType.emplace(typeid(Component), base.get());
        t.types.push_back(std::move(base));
        return t;
    }();
    return tables;
}
}  // namespace

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    Tables& t = Registry();
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo* raw = owned.get();
    // Registering a name or type again redirects its lookup to the newer entry; the older one
    // stays in the vector, so pointers handed out earlier remain valid.
    t.byName[raw->name] = raw;
    t.byType.insert_or_assign(raw->type, raw);
    t.types.push_back(std::move(owned));
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    const Tables& t = Registry();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    const Tables& t = Registry();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (const auto& type : Registry().types) out.push_back(type.get());
    return out;
}

const TypeInfo* TypeInfo::Base() const {
    if (type == baseType) return nullptr;
    return TypeRegistry::Find(baseType);
}

// The nearest type wins: a derived field hides a base field of the same name, though AllFields()
// lists both.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const auto& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const auto& m : t->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}

namespace {
// Every entry of one table along the chain of bases, the base's first.
template <class Entry>
std::vector<const Entry*> AlongBases(const TypeInfo* type, std::vector<Entry> TypeInfo::*table) {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = type; t; t = t->Base()) chain.push_back(t);
    std::vector<const Entry*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& entry : (*it)->*table) out.push_back(&entry);
    return out;
}
}  // namespace

std::vector<const FieldInfo*> TypeInfo::AllFields() const { return AlongBases(this, &TypeInfo::fields); }

std::vector<const CheckInfo*> TypeInfo::AllChecks() const { return AlongBases(this, &TypeInfo::checks); }

std::vector<std::string> TypeInfo::FieldNames() const {
    std::vector<std::string> names;
    for (const FieldInfo* f : AllFields()) names.push_back(f->name);
    return names;
}

// Compares entries by address, and a type counts as being itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t == &other) return true;
    return false;
}

}  // namespace ka
