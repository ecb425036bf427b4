/*
 * Registers AudioSource with the type registry, as derived from Component, under its data name.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/reflection/Register.h"

namespace ka {

void RegisterAudioTypes(TypeRegistry& types) {
    RegisterComponent<AudioSource, Component>(types, "AudioSource");
}

}  // namespace ka
