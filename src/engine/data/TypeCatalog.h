#pragma once
#include <string>

namespace ka {

class TypeRegistry;

// Every type in the registry with its fields (default value, tuning or state, the type that
// declares it) and the methods data may call, as Markdown: docs/components.md is this text.
std::string TypeCatalog(const TypeRegistry& types);

}  // namespace ka
