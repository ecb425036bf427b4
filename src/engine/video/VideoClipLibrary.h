#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/video/VideoClip.h"

namespace ka {

// Clips under clips/ in the asset roots by name ("Guide1" is clips/Guide1.json), each read once.
class VideoClipLibrary {
public:
    static VideoClipLibrary& Default();

    // Throws LoadError naming the file when the clip or its pictures are missing or bad.
    std::shared_ptr<const VideoClip> Get(const std::string& name);
    // Forgets the clips read so far (files changed on disk, a new overlay).
    void Clear() { _clips.clear(); }

private:
    std::map<std::string, std::shared_ptr<const VideoClip>, std::less<>> _clips;
};

}  // namespace ka
