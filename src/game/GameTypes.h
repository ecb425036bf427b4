#pragma once

namespace ka {
class TypeRegistry;
}

namespace game {

// Every component type of this module, under its name in data.
void RegisterGameTypes(ka::TypeRegistry& types);

}  // namespace game
