/*
 * Writes the Markdown reference of component types straight from the type registry. Types with a
 * base are picked and sorted, and each gets a section with its notes, field table and callable
 * methods. Default values are read from a newly made component, so they follow the code.
 */
#include "engine/data/TypeCatalog.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/scene/Component.h"
#include "engine/core/reflection/TypeInfo.h"

namespace ka {
namespace {

void Describe(const TypeInfo& type, std::string& out) {
    out += "\n## " + type.name + "\n\n";
    std::string note;
    // The base is named only if it has a base itself; otherwise it is the root, which has no
    // section to look up.
    if (const TypeInfo* base = type.Base(); base && base->Base()) note = "Based on " + base->name + ".";
    if (!type.create) note += (note.empty() ? "" : " ") + std::string("Not placed itself: the types based on it are.");
    if (!note.empty()) out += note + "\n\n";

    std::vector<const TypeInfo*> chain;  // the root's first, as the fields are
    // Walks from the type up, putting each one in front, and stops before the root: B based on A
    // based on the root gives A, B.
    for (const TypeInfo* t = &type; t && t->Base(); t = t->Base()) chain.insert(chain.begin(), t);
    // A type that cannot be created has no sample, so its default cells stay empty.
    const std::unique_ptr<Component> sample = type.create ? type.create() : nullptr;
    bool any = false;
    for (const TypeInfo* t : chain)
        for (const FieldInfo& f : t->fields) {
            // The table head waits for the first field, so a type without fields gets a plain
            // sentence and no empty table.
            if (!any) out += "| field | default | |\n|---|---|---|\n";
            any = true;
            const std::string value = sample ? "`" + f.write(*sample).dump() + "`" : "";
            // An inherited field carries the name of the type that declares it.
            out += "| `" + f.name + "` | " + value + " | " + (f.state ? "state" : "tuning") +
                   (t == &type ? "" : " (" + t->name + ")") + " |\n";
        }
    if (!any) out += "No fields.\n";
    std::string methods;
    for (const TypeInfo* t : chain)
        for (const MethodInfo& m : t->methods) methods += (methods.empty() ? "" : ", ") + ("`" + m.name + "`");
    if (!methods.empty()) out += "\nMethods data can call: " + methods + ".\n";
}

}  // namespace

std::string TypeCatalog(const TypeRegistry& types) {
    std::vector<const TypeInfo*> sorted;
    for (const TypeInfo* t : types.All())
        if (t->Base()) sorted.push_back(t);
    // Sorting by name keeps the text independent of the registry's order, so it can be compared
    // with a stored copy.
    std::sort(sorted.begin(), sorted.end(), [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
    std::string out =
        "# Components\n\n"
        "Every component type data can name, with its fields. Templates and scenes set the tuning "
        "fields; run-time state is only dumped (see [templates.md](templates.md)). Made by `make docs` "
        "from `knockabout --list-types`; a test checks that it is current.\n";
    for (const TypeInfo* t : sorted) Describe(*t, out);
    return out;
}

}  // namespace ka
