#pragma once

#include "engine/audio/AudioClip.h"

#include <map>
#include <memory>
#include <string>

namespace ka {

// Sounds under sounds/ in the asset roots, by name without ".wav"; each file is decoded once.
class ClipLibrary {
public:
    static ClipLibrary& Default();

    // Throws LoadError naming the sound when no root has it, or the file cannot be decoded.
    std::shared_ptr<const AudioClip> Get(const std::string& name);
    // Forgets the decoded clips, so files changed on disk or a new overlay are seen.
    void Clear() { _clips.clear(); }

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> _clips;
};

}  // namespace ka
