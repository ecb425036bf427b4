#pragma once

namespace ka {

class TypeRegistry;

// The component types of every engine module, each module's from its own function.
void RegisterEngineTypes(TypeRegistry& types);

}  // namespace ka
