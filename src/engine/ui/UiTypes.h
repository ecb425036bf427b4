#pragma once

namespace ka {

class TypeRegistry;

// Every component type of this module, under its name in data.
void RegisterUiTypes(TypeRegistry& types);

}  // namespace ka
