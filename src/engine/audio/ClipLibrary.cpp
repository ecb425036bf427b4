/*
 * Decodes a sound on its first request and hands the same shared clip to later ones until the
 * library is cleared.
 */
#include "engine/audio/ClipLibrary.h"

#include "engine/core/AssetRoots.h"
#include "engine/core/LoadError.h"

namespace ka {

ClipLibrary& ClipLibrary::Default() {
    static ClipLibrary library;
    return library;
}

std::shared_ptr<const AudioClip> ClipLibrary::Get(const std::string& name) {
    if (auto it = _clips.find(name); it != _clips.end()) return it->second;
    const std::string relative = "sounds/" + name + ".wav";
    const auto path = AssetRoots::Default().Resolve(relative);
    if (!path) throw LoadError(relative, "", "no such sound in the asset roots");
    try {
        auto clip = std::make_shared<const AudioClip>(AudioClip::LoadWav(*path));
        // Stored only after decoding succeeds, so a name that failed is tried again on the next
        // call.
        _clips.emplace(name, clip);
        return clip;
    } catch (const std::runtime_error& error) {
        throw LoadError(relative, "", error.what());
    }
}

}  // namespace ka
