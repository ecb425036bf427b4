/*
 * Keeps clips by name, so that later requests for a name share the object the first one loaded.
 */
#include "engine/video/VideoClipLibrary.h"

namespace ka {

VideoClipLibrary& VideoClipLibrary::Default() {
    static VideoClipLibrary library;
    return library;
}

std::shared_ptr<const VideoClip> VideoClipLibrary::Get(const std::string& name) {
    if (auto it = _clips.find(name); it != _clips.end()) return it->second;
    auto clip = VideoClip::Load(name);
    // Reached only when loading did not throw, so a name that failed is not remembered and is
    // tried again.
    _clips.emplace(name, clip);
    return clip;
}

}  // namespace ka
