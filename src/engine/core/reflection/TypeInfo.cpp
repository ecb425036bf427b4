/*
 * Holds the component types that data can name and answers questions about them by climbing from a
 * type to its bases. The registry owns each TypeInfo and indexes it by name and by C++ type. Each
 * step of a climb goes back to the registry through the pointer that Add stores, and a base that
 * is not registered ends it.
 */
#include "engine/core/reflection/TypeInfo.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "engine/core/scene/Component.h"

namespace ka {

struct TypeRegistry::Tables {
    // Owns the entries; the maps point at the same heap objects, which stay put when this vector
    // grows.
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::map<std::type_index, TypeInfo*> byType;
};

TypeRegistry::TypeRegistry() : _tables(std::make_unique<Tables>()) {
    // Component is given as its own base, which is how Base() recognises the root and stops.
    TypeInfo base("Component", typeid(Component), typeid(Component));
    base.abstract = true;
    Add(std::move(base));
}

TypeRegistry::~TypeRegistry() = default;

TypeInfo* TypeRegistry::Add(TypeInfo info) {
    Tables& t = *_tables;
    // Both lookups come before any insertion, so a refused type leaves the tables unchanged.
    const auto sameName = t.byName.find(info.name);
    const auto sameType = t.byType.find(info.type);
    if (sameName != t.byName.end())
        throw std::logic_error("two component types take the data name \"" + info.name + "\": " +
                               SourceName(sameName->second->type) + " and " + SourceName(info.type));
    if (sameType != t.byType.end())
        throw std::logic_error(SourceName(info.type) + " is registered twice, as \"" + sameType->second->name +
                               "\" and as \"" + info.name + "\"");
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo* raw = owned.get();
    // Base() needs this pointer to find the next type up. The caller can go on filling the entry
    // through the returned pointer.
    raw->registry = this;
    t.byName.emplace(raw->name, raw);
    t.byType.emplace(raw->type, raw);
    t.types.push_back(std::move(owned));
    return raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = _tables->byName.find(name);
    return it == _tables->byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = _tables->byType.find(type);
    return it == _tables->byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (const auto& type : _tables->types) out.push_back(type.get());
    return out;
}

std::string SourceName(std::type_index type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && readable ? readable : type.name();
    // The demangler allocates its result with malloc, so it is freed here, after the copy; on
    // failure the raw type name is used and freeing null does nothing.
    std::free(readable);
    return out;
}

const TypeInfo* TypeInfo::Base() const {
    if (type == baseType || !registry) return nullptr;
    return registry->Find(baseType);
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    // The search starts at the type itself, so its own field hides one of the same name in a base.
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
    // The climb gives derived before base, so the chain is walked backwards to put Component's
    // entries first. The results point into the types' own tables, and adding an entry there later
    // may invalidate them.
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

bool TypeInfo::IsA(const TypeInfo& other) const {
    // A type counts as itself. Entries are compared by address, so both must come from the same
    // registry.
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t == &other) return true;
    return false;
}

}  // namespace ka
