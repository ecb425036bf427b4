/*
 * Registers the video player as a component under the name "VideoPlayer".
 */
#include "engine/video/VideoTypes.h"

#include "engine/video/VideoPlayer.h"
#include "engine/core/reflection/Register.h"

namespace ka {

void RegisterVideoTypes(TypeRegistry& types) {
    RegisterComponent<VideoPlayer, Component>(types, "VideoPlayer");
}

}  // namespace ka
