#pragma once

namespace ka {

class TypeRegistry;

// Every component type of this module, under its name in data.
void RegisterAudioTypes(TypeRegistry& types);

}  // namespace ka
