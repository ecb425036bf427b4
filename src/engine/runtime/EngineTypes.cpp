/*
 * Gathers the type registrations of the engine's modules into the one registry given; a new
 * module's types need their call added here to be registered with the rest.
 */
#include "engine/runtime/EngineTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "engine/video/VideoTypes.h"

namespace ka {

void RegisterEngineTypes(TypeRegistry& types) {
    RegisterPhysicsTypes(types);
    RegisterRenderTypes(types);
    RegisterUiTypes(types);
    RegisterAudioTypes(types);
    RegisterAnimTypes(types);
    RegisterVideoTypes(types);
}

}  // namespace ka
